/*
 * Puts a wrong command line into one sentence of plain words. UnknownWord walks argv by itself and
 * reports the first command or option that the CLI11 model does not hold, while DescribeUsageError
 * starts from the exception CLI11 threw, picks a sentence by its type and cuts names out of its
 * text. Both judge the command by argv[1] alone. The two validators at the end return a text to
 * refuse a value, and that text comes back through the ValidationError branch of
 * DescribeUsageError.
 */
#include "tools/mpk/UsageErrors.h"

#include <sys/stat.h>

#include <vector>

#include "tools/mpk/Suggestions.h"

namespace mpk {

namespace {

std::vector<CLI::App*> Commands(CLI::App& app) {
    // The filter is needed although it accepts everything: without one, CLI11 returns only the
    // subcommands that were parsed, not those that are defined.
    return app.get_subcommands([](CLI::App*) { return true; });
}

// The command `argv` names, or none when its first word is an option or names no command.
CLI::App* ChosenCommand(CLI::App& app, int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '-') {
        return nullptr;
    }
    for (CLI::App* command : Commands(app)) {
        if (command->check_name(argv[1])) {
            return command;
        }
    }
    return nullptr;
}

std::string CommandList(CLI::App& app) {
    std::vector<CLI::App*> commands = Commands(app);
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Three commands a, b, c give "a, b and c"; two give "a and b".
        list += i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ";
        list += commands[i]->get_name();
    }
    return list;
}

// Every name an option of `command` answers to, with its dashes: "--json", "-j", "--jobs", "--help".
std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
    }
    return names;
}

const CLI::Option* FindOption(const CLI::App& command, const std::string& word) {
    for (const CLI::Option* option : command.get_options()) {
        // Positional arguments have neither long nor short names and are passed over, so a dashed
        // word is compared with real options only.
        if (!option->get_lnames().empty() || !option->get_snames().empty()) {
            if (option->check_name(word)) {
                return option;
            }
        }
    }
    return nullptr;
}

bool IsNegativeNumber(const std::string& word) {
    // "-5" counts as a number; "-" and "-.5" do not, as a digit must follow the dash.
    return word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

// A one-letter option is too short to guess from: every other letter is one edit away.
std::string WithSuggestion(std::string text, const std::string& word, const std::vector<std::string>& known) {
    bool shortOption = word.size() <= 2 && word[0] == '-';
    std::optional<std::string> closest = shortOption ? std::nullopt : ClosestWord(word, known);
    if (closest) {
        text += "; did you mean " + *closest + "?";
    }
    return text;
}

std::string CommandName(const CLI::App* command) {
    return command == nullptr ? "mpk" : command->get_name();
}

// The option or argument a parse error names: the error's text up to its first ':' or " is required".
std::string NamedInError(const std::string& what, const std::string& ending) {
    std::size_t end = what.find(ending);
    // Empty when `ending` is not found; the callers test for that and use general words instead.
    return end == std::string::npos ? std::string() : what.substr(0, end);
}

const CLI::Option* FindByDisplayName(const CLI::App& command, const std::string& name) {
    for (const CLI::Option* option : command.get_options()) {
        // Unlike FindOption, this also finds positional arguments, which a parse error may name
        // too.
        if (option->get_name() == name || option->check_name(name)) {
            return option;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> UnknownWord(CLI::App& app, int argc, const char* const* argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    std::vector<std::string> commandNames;
    for (CLI::App* command : Commands(app)) {
        commandNames.push_back(command->get_name());
    }
    CLI::App* command = ChosenCommand(app, argc, argv);
    if (command == nullptr && argv[1][0] != '-') {
        return WithSuggestion(
            std::string("unknown command \"") + argv[1] + "\"; the commands are " + CommandList(app), argv[1],
            commandNames);
    }
    // Without a command, argv[1] starts with "-" here, so the scan begins at that word and uses
    // the options of `app`. With one, argv[1] is the command itself and the scan begins after it.
    CLI::App& owner = command != nullptr ? *command : app;
    for (int i = command != nullptr ? 2 : 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--") {
            break;
        }
        if (word.size() < 2 || word[0] != '-' || IsNegativeNumber(word)) {
            continue;
        }
        bool hasValue = false;
        std::string name = word;
        if (word.rfind("--", 0) == 0) {
            std::size_t equals = word.find('=');
            hasValue = equals != std::string::npos;
            // "--jobs=4" is looked up as "--jobs". Without "=", `equals` is npos and substr keeps
            // the whole word.
            name = word.substr(0, equals);
        } else if (word.size() > 2) {
            name = word.substr(0, 2);  // -j4: the short option and its value in one word
            hasValue = true;
        }
        const CLI::Option* option = FindOption(owner, name);
        if (option == nullptr) {
            std::vector<std::string> known = OptionNames(owner);
            // Where no command was chosen, the word stands in a command's place, so command names
            // compete with the option names for the suggestion.
            if (command == nullptr) {
                known.insert(known.end(), commandNames.begin(), commandNames.end());
            }
            std::string text = "unknown option " + name;
            if (command != nullptr) {
                text += " for mpk " + command->get_name();
            }
            return WithSuggestion(text, name, known);
        }
        // A flag expects no items, so the word after it is still examined. After an option that
        // needs a value, one word is skipped, so a value such as "-x" is not reported as an
        // unknown option.
        if (!hasValue && option->get_items_expected_min() > 0) {
            ++i;  // the option's value, whatever it looks like
        }
    }
    return std::nullopt;
}

std::string DescribeUsageError(CLI::App& app, int argc, const char* const* argv,
                               const CLI::ParseError& error) {
    CLI::App* command = ChosenCommand(app, argc, argv);
    const std::string what = error.what();
    const std::string who = CommandName(command);
    // The error types tested here are siblings below ParseError in CLI11, so at most one cast
    // succeeds and the order of the branches does not matter.
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        if (command == nullptr) {
            return "no command given; the commands are " + CommandList(app);
        }
        std::string name = NamedInError(what, " is required");
        const CLI::Option* option = FindByDisplayName(*command, name);
        // For "FILE is required", with the description "missions to check", the command verify
        // gives "verify needs FILE (missions to check), which is missing".
        std::string text = who + " needs " + (name.empty() ? std::string("more arguments") : name);
        if (option != nullptr && !option->get_description().empty()) {
            text += " (" + option->get_description() + ")";
        }
        return text + ", which is missing";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::size_t colon = what.find(": ");
        std::string left = colon == std::string::npos ? what : what.substr(colon + 2);
        return who + " takes fewer arguments; left over: " + left;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        std::string name = NamedInError(what, ":");
        const CLI::Option* option = command != nullptr ? FindByDisplayName(*command, name) : nullptr;
        // An error text starting "--jobs:" with the type name UINT gives "--jobs needs a value
        // (UINT)".
        std::string text = (name.empty() ? std::string("an option") : name) + " needs a value";
        if (option != nullptr && !option->get_type_name().empty()) {
            text += " (" + option->get_type_name() + ")";
        }
        return text;
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        // This wording fits only options that convert to whole numbers; an option of another
        // converted type needs words of its own.
        return "a value is not a whole number where one is needed (" + what + ")";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        // "--json excludes --textconv"
        std::size_t at = what.find(" excludes ");
        if (at != std::string::npos) {
            // 10 is the length of " excludes ", so the example becomes "--json and --textconv
            // cannot be given together". A text without that word falls through to the last
            // return.
            return what.substr(0, at) + " and " + what.substr(at + 10) + " cannot be given together";
        }
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        // Our validators' texts are words already; the parser puts the option's name before them.
        return what;
    }
    return "the command line is wrong: " + what;
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& path) {
            struct stat status;
            // stat follows symbolic links, so a link to a folder is accepted as a folder.
            if (stat(path.c_str(), &status) != 0) {
                return "no such folder: " + path;
            }
            return S_ISDIR(status.st_mode) ? std::string() : "not a folder: " + path;
        },
        "");
}

CLI::Validator WholeNumberFrom(unsigned low, unsigned high) {
    return CLI::Validator(
        [low, high](std::string& text) {
            // Nine digits at most keep std::stoul from overflowing even where unsigned long has 32
            // bits. Testing the characters first also shuts out signs and spaces, which stoul
            // would accept. A `high` above 999999999 could therefore never be reached.
            bool digits = !text.empty() && text.size() <= 9 &&
                          text.find_first_not_of("0123456789") == std::string::npos;
            unsigned long value = digits ? std::stoul(text) : 0;
            // `digits` is tested again because `value` is 0 for refused text: with `low` 0, "abc"
            // would otherwise pass.
            if (digits && value >= low && value <= high) {
                return std::string();
            }
            return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                   ", not " + text;
        },
        "");
}

}  // namespace mpk
