/*
 * Holds the process's current file services object, which starts as the native one.
 */
#include "platform/files/FileServices.h"

#include "platform/files/NativeFileServices.h"

namespace platform::files {

namespace {

FileServices*& CurrentServices() {
    // Set on first use, so other static initialisers can call Files().
    static FileServices* current = &DefaultFileServices();
    return current;
}

}  // namespace

FileServices& DefaultFileServices() {
    static NativeFileServices services;
    return services;
}

FileServices& Files() {
    return *CurrentServices();
}

FileServices& SetFileServices(FileServices& services) {
    // Bound to the object, not the pointer, so it survives the next line.
    FileServices& previous = *CurrentServices();
    CurrentServices() = &services;
    return previous;
}

}  // namespace platform::files
