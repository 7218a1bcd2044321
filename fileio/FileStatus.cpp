/*
 * Maps a file layer status to fixed text through one switch that reads and changes no shared
 * state.
 */
#include "fileio/FileStatus.h"

namespace fileio {

// The result is a string literal, so the caller never frees it; a code without a case here yields
// null.
const char* FileStatusName(uint32_t status) {
    switch (status) {
        case FileSuccess:
            return "Success";
        // Matching is by number alone, so an operating system code of 2 also gets this name.
        case FileNotFound:
            return "FileNotFound";
        case BadPacketFile:
            return "BadPacketFile";
        case SeekOutOfRange:
            return "SeekOutOfRange";
        case SeekFailed:
            return "SeekFailed";
        case ShortWrite:
            return "ShortWrite";
        case BadPacketType:
            return "BadPacketType";
        case NoMemoryForTable:
            return "NoMemoryForTable";
        case NoMemoryForName:
            return "NoMemoryForName";
        case NoParent:
            return "NoParent";
        case NoChildSlot:
            return "NoChildSlot";
        case FileNotOpen:
            return "FileNotOpen";
        case WrongFileMode:
            return "WrongFileMode";
        case NoMemoryForChildren:
            return "NoMemoryForChildren";
        // Check for null before printing: 5, for instance, ends here.
        default:
            return nullptr;
    }
}

}  // namespace fileio
