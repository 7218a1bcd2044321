// mpk: the command-line tool for mission files. Everything it does lives in the mpk_commands library.

#include <csignal>
#include <iostream>

#include "tools/mpk/CommandLine.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
#ifdef SIGXFSZ
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG, which every writer reports as
    // FileTooLarge with the target kept, instead of killing mpk without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    int status = mpk::RunMpk(argc, argv, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
