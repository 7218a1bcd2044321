// mpk: the command-line tool for mission files. Everything it does lives in the mpk_commands library.

#include <iostream>

#include "tools/mpk/BinaryStreams.h"
#include "tools/mpk/CommandLine.h"

int main(int argc, char** argv) {
    mpk::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    int status = mpk::RunMpk(argc, argv, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
