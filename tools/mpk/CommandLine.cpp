/*
 * Declares mpk's commands to CLI11, parses the command line and runs the chosen command. RunMpk
 * owns one Run; each Add function registers a command whose options write into the shared
 * Arguments and whose callback stores an action. No command runs while parsing: RunMpk calls the
 * stored action afterwards, inside RunGuarded, which turns exceptions into exit status 1. Wrong
 * usage is caught before parsing (an unknown word), by the parser, or in verify's action for
 * combinations the parser cannot express. The commands can share argument fields because exactly
 * one command is accepted per run.
 */
#include "tools/mpk/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "mission/CheckOrExit.h"
#include "tools/mpk/BuildCommand.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/DiffCommand.h"
#include "tools/mpk/InfoCommand.h"
#include "tools/mpk/PacketArchive.h"
#include "tools/mpk/ReplaceCommand.h"
#include "tools/mpk/ShowCommand.h"
#include "tools/mpk/UsageErrors.h"
#include "tools/mpk/VerifyCommand.h"

#ifndef MPK_VERSION
// Used when the build does not define MPK_VERSION; --version then prints "mpk 0".
#define MPK_VERSION "0"
#endif

namespace mpk {

namespace {

// What the parsed command line asks for; the chosen command's action runs once parsing succeeded.
struct Arguments {
    // Filled by info and verify, which take several files; the other commands use `file`.
    std::vector<std::string> files;
    // An input for show, diff (as A), build and unpack, the container to change for replace, but
    // the output for pack.
    std::string file;
    std::string otherFile;
    std::string dir;
    std::string data;
    uint64_t index = 0;
    // Stays 0 only when -j is absent, since the option accepts 1 to 64.
    unsigned jobs = 0;
    std::optional<std::string> catalogues;
    // Unset and "-" differ: without -o, build names the file after the mission; "-" means standard
    // output.
    std::optional<std::string> output;
    bool json = false;
    bool cataloguesOnly = false;
    bool textconv = false;
};

constexpr const char* kUsageHint = "Run 'mpk --help' or 'mpk COMMAND --help' for usage.";

std::string Example(const std::string& lines) {
    return "Example:\n" + lines;
}

// A packet index: decimal digits only, so that "-1" is refused instead of wrapping round.
CLI::Validator PacketIndex() {
    return CLI::Validator(
        [](std::string& text) {
            // Ten digits reach 9999999999, which covers every 32-bit number and fits uint64_t, so
            // the conversion to `index` cannot overflow. An empty word, "+1" and "1a" are refused
            // too.
            bool digits = !text.empty() && text.size() <= 10 &&
                          text.find_first_not_of("0123456789") == std::string::npos;
            // CLI11 takes an empty result as acceptance and other text as the error.
            return digits ? std::string() : "must be a packet index (0, 1, 2, ...), not " + text;
        },
        "");
}

// Shared by the four commands that use catalogues: optional for verify, show and diff, required
// for build. The check runs during parsing, so a DIR it refuses ends as wrong usage before the
// command starts.
void AddCatalogueOption(CLI::App& command, Arguments& arguments, bool required) {
    CLI::Option* option =
        command
            .add_option("--catalogues", arguments.catalogues,
                        "Game folder whose data/ostrel/ holds mech.dat, vehicle.dat and pilot.dat")
            ->check(ExistingFolder())
            ->type_name("DIR");
    if (required) {
        option->required();
    }
}

// The last line of defence: every failure the commands know of is reported where it happens, so an
// exception that reaches here is one nobody foresaw. It still ends mpk with a message naming the file and
// exit status 1, never with an abort.
int RunGuarded(const std::function<int()>& action, std::ostream& err) {
    auto report = [&err](const std::string& what) {
        // An empty context means that no file is recorded, and the message then goes out without a
        // file name.
        const std::string& file = CurrentFileContext();
        if (file.empty()) {
            ReportError(err, what);
        } else {
            ReportFileError(err, file, what);
        }
        return kExitProblems;
    };
    try {
        return action();
    } catch (const std::bad_alloc&) {
        // This handler has to precede the one for std::exception, from which bad_alloc derives;
        // behind it, running out of memory would be reported as an unexpected error.
        return report("out of memory");
    } catch (const std::exception& error) {
        return report(std::string("unexpected error: ") + error.what());
    } catch (...) {
        return report("unexpected error");
    }
}

// What the parser cannot say of verify's arguments: the catalogues alone, or mission files to check.
std::optional<std::string> VerifyUsageError(const Arguments& arguments) {
    // The missing folder is tested first, so `--catalogues-only a.mpk` is told about --catalogues
    // and not about the file.
    if (arguments.cataloguesOnly && !arguments.catalogues) {
        return "--catalogues-only needs --catalogues DIR, the game folder whose catalogues to check";
    }
    if (arguments.cataloguesOnly && !arguments.files.empty()) {
        return "--catalogues-only checks the catalogues alone; leave out the mission files";
    }
    if (!arguments.cataloguesOnly && arguments.files.empty()) {
        return "verify needs FILE (Mission files, or folders searched for *.mpk), which is missing";
    }
    return std::nullopt;
}

// One run: the parsed arguments, the action the chosen command leaves, and the streams it writes to.
struct Run {
    // The callbacks and actions hold references to this object, so a Run must outlive both the
    // parse and the call of `action`.
    Arguments arguments;
    // Empty until a command's callback has run during parsing.
    std::function<int()> action;
    std::ostream& out;
    std::ostream& err;
};

// Shows the pattern of the Add functions: options bind to fields of `a`, and the callback, which
// parse() runs for the chosen command, just stores the action. Calling RunInfo right in the
// callback would bypass RunGuarded. The captured references stay valid after this function
// returns, because they name objects that RunMpk owns.
void AddInfo(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* info =
        app.add_subcommand("info", "Show the container of each file: check word, data start, packets");
    info->add_flag("--json", a.json, "Print one JSON document (\"format\": \"mpk.info/1\")");
    info->add_option("FILE", a.files, "Container files (-: standard input)")->type_name("")->required();
    info->footer(Example("  mpk info missions/desert.mpk\n  mpk info --json missions/*.mpk > layouts.json"));
    info->callback(
        [&run, &a] { run.action = [&run, &a] { return RunInfo(a.files, a.json, run.out, run.err); }; });
}

void AddVerify(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* verify =
        app.add_subcommand("verify", "Read each file as the editor's Open does and report failures");
    AddCatalogueOption(*verify, a, false);
    verify->add_option("-j,--jobs", a.jobs, "Processes to check in, 1 to 64 (default: one per processor)")
        ->type_name("N")
        ->check(WholeNumberFrom(1, 64));
    verify->add_flag("--catalogues-only", a.cataloguesOnly,
                     "Check the catalogues of --catalogues alone, no mission file");
    verify->add_flag("--json", a.json, "Print one JSON document (\"format\": \"mpk.verify/1\")");
    // Required unless --catalogues-only, which the action checks.
    verify->add_option("FILE", a.files, "Mission files, or folders searched for *.mpk (-: standard input)")
        ->type_name("");
    verify->footer(
        Example("  mpk verify --catalogues game missions/\n  mpk verify --catalogues game --catalogues-only\n"
                "  cat desert.mpk | mpk verify -"));
    verify->callback([&run, &a] {
        run.action = [&run, &a] {
            // Ends as a parser error does, with the same hint and the usage status, before
            // RunVerify starts.
            if (std::optional<std::string> wrong = VerifyUsageError(a)) {
                ReportError(run.err, *wrong + "\n" + kUsageHint);
                return kExitUsage;
            }
            return RunVerify(a.files, a.catalogues, a.cataloguesOnly, a.jobs, a.json, run.out, run.err);
        };
    });
}

void AddShow(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* show = app.add_subcommand("show", "Print the mission a file holds, as text or as JSON");
    AddCatalogueOption(*show, a, false);
    CLI::Option* json =
        show->add_flag("--json", a.json, "Print one JSON document (\"format\": \"mpk.mission/1\")");
    show->add_flag(
            "--textconv", a.textconv,
            "Print the text for git's diff: no file-name line, and a damaged file's reason as its text")
        ->excludes(json);
    show->add_option("FILE", a.file, "Mission file (-: standard input)")->type_name("")->required();
    show->footer(
        Example("  mpk show --catalogues game --json missions/desert.mpk > desert.json\n"
                "  git config diff.mpk.textconv 'mpk show --textconv'"));
    show->callback([&run, &a] {
        run.action = [&run, &a] {
            // The order of these tests decides nothing between --json and --textconv, since
            // excludes() makes the parser refuse them together.
            ShowForm form = a.json ? ShowForm::Json : a.textconv ? ShowForm::TextConversion : ShowForm::Text;
            return RunShow(a.file, a.catalogues, form, run.out, run.err);
        };
    });
}

void AddDiff(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* diff = app.add_subcommand(
        "diff", "Show how two missions differ as the editor sees them (exit 0 same, 1 different, 2 trouble)");
    AddCatalogueOption(*diff, a, false);
    diff->add_flag("--json", a.json, "Print one JSON document (\"format\": \"mpk.diff/1\")");
    diff->add_option("A", a.file, "Mission file (-: standard input)")->type_name("")->required();
    diff->add_option("B", a.otherFile, "Mission file to compare it with")->type_name("")->required();
    diff->footer(Example("  mpk diff --catalogues game missions/desert.mpk desert-night.mpk"));
    diff->callback([&run, &a] {
        run.action = [&run, &a] {
            return RunDiff(a.file, a.otherFile, a.catalogues, a.json, run.out, run.err);
        };
    });
}

void AddBuild(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* build = app.add_subcommand(
        "build", "Write the mission file that the editor's Save writes for a JSON mission");
    AddCatalogueOption(*build, a, true);
    build
        ->add_option("-o,--output", a.output,
                     "Mission file to write (default: <missionName>.mpk here; -: standard output)")
        ->type_name("FILE");
    build
        ->add_option("MISSION.json", a.file,
                     "Mission document, as mpk show --json prints it (-: standard input)")
        ->type_name("")
        ->required();
    build->footer(
        Example("  mpk build --catalogues game -o missions/desert.mpk desert.json\n"
                "  mpk show --json a.mpk | mpk build --catalogues game -o - - | cmp - a.mpk"));
    build->callback([&run, &a] {
        // Dereferencing `a.catalogues` is valid because the option is required for build: without
        // it parsing fails and no action runs.
        run.action = [&run, &a] { return RunBuild(a.file, *a.catalogues, a.output, run.out, run.err); };
    });
}

void AddUnpack(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* unpack =
        app.add_subcommand("unpack", "Write every packet of a container as a file, with a manifest");
    unpack->add_option("FILE", a.file, "Container file (-: standard input)")->type_name("")->required();
    // Unlike pack's DIR, this one has no ExistingFolder check, since the folder need not exist
    // beforehand.
    unpack->add_option("DIR", a.dir, "Folder for the packets (made when missing)")->type_name("")->required();
    unpack->footer(Example("  mpk unpack missions/desert.mpk desert-packets"));
    unpack->callback(
        [&run, &a] { run.action = [&run, &a] { return RunUnpack(a.file, a.dir, run.out, run.err); }; });
}

void AddPack(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* pack = app.add_subcommand("pack", "Build a container from a folder that unpack wrote");
    pack->add_option("DIR", a.dir, "Folder holding manifest.json and the packets")
        ->type_name("")
        ->required()
        ->check(ExistingFolder());
    pack->add_option("FILE", a.file, "Container file to write (-: standard output)")
        ->type_name("")
        ->required();
    pack->footer(Example("  mpk pack desert-packets missions/desert.mpk"));
    // RunPack takes the folder first and the container second, the reverse of RunUnpack; both are
    // strings, so a swap would still compile.
    pack->callback(
        [&run, &a] { run.action = [&run, &a] { return RunPack(a.dir, a.file, run.out, run.err); }; });
}

void AddReplace(CLI::App& app, Run& run) {
    Arguments& a = run.arguments;
    CLI::App* replace = app.add_subcommand("replace", "Replace or append one packet of a container");
    replace->add_option("FILE", a.file, "Container file")->type_name("")->required();
    // The parser checks just the form of the number. Whether it lies within the packet count
    // depends on the container, which is not open yet.
    replace->add_option("INDEX", a.index, "Packet to replace; the packet count appends one")
        ->required()
        ->check(PacketIndex());
    replace->add_option("DATA", a.data, "File whose bytes become the packet (-: standard input)")
        ->type_name("")
        ->required();
    replace->footer(Example("  mpk replace missions/desert.mpk 1 description.txt"));
    replace->callback([&run, &a] {
        run.action = [&run, &a] { return RunReplace(a.file, a.index, a.data, run.out, run.err); };
    });
}

}  // namespace

int RunMpk(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    mission::SetProgramName("mpk");
    CLI::App app(
        "mpk: check, inspect, diff and build Velkora multiplayer mission files (.mpk) without a window.",
        "mpk");
    app.set_version_flag("--version", std::string("mpk ") + MPK_VERSION);
    app.require_subcommand(1);
    app.footer("Exit status: 0 all good, 1 a file failed or a check found problems, 2 wrong usage.");

    Run run{{}, {}, out, err};
    // The commands have to be registered before UnknownWord looks at `app`. A new command needs
    // its Add function in this list.
    for (void (*add)(CLI::App&, Run&) :
         {AddInfo, AddVerify, AddShow, AddDiff, AddBuild, AddUnpack, AddPack, AddReplace}) {
        add(app, run);
    }

    // The parser would name a mistyped command or option in its own words and suggest nothing.
    if (std::optional<std::string> unknown = UnknownWord(app, argc, argv)) {
        ReportError(err, *unknown + "\n" + kUsageHint);
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version as exceptions with the Success code, so they are
        // answered here and do not count as errors.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help, --version
            return kExitGood;
        }
        // The parser's own exit codes are not passed on: other parse errors become the usage
        // status, with a message worded by DescribeUsageError.
        ReportError(err, DescribeUsageError(app, argc, argv, error) + "\n" + kUsageHint);
        return kExitUsage;
    }
    // Calling an empty std::function would throw bad_function_call outside a handler, so a run
    // without an action ends as wrong usage.
    return run.action ? RunGuarded(run.action, err) : kExitUsage;
}

}  // namespace mpk
