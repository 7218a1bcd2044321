/*
 * Sets binary mode on the descriptor beneath each C stream, standard error included.
 */
#include "tools/mpk/BinaryStreams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace mpk {

void UseBinaryStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
    }
}

}  // namespace mpk
