#pragma once

// What mpk says when its command line is wrong: in words of its own, naming the command, with the closest
// known command or option for one it does not know ("did you mean verify?"). The parser's own texts are
// never shown as they stand.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace mpk {

// The first word of `argv` that names no command or option of `app`, said in words with a suggestion when
// one is close; none when every word is known. Looks at the command word and at every word that starts with
// "-" up to "--", skipping the values of options that take one, "-" (standard input) and negative numbers.
std::optional<std::string> UnknownWord(CLI::App& app, int argc, const char* const* argv);

// The parse error `error` of the command line `argv`, in words: what is missing, left over or refused.
std::string DescribeUsageError(CLI::App& app, int argc, const char* const* argv,
                               const CLI::ParseError& error);

// A validator for an option naming a folder that must exist: "no such folder: X" or "not a folder: X".
CLI::Validator ExistingFolder();

// A validator for a whole number from `low` to `high`: "must be from 1 to 64, not 0".
CLI::Validator WholeNumberFrom(unsigned low, unsigned high);

}  // namespace mpk
