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
#define MPK_VERSION "0"
#endif

namespace mpk {

namespace {

// What the parsed command line asks for; the chosen command's action runs once parsing succeeded.
struct Arguments {
    std::vector<std::string> files;
    std::string file;
    std::string otherFile;
    std::string dir;
    std::string data;
    uint64_t index = 0;
    unsigned jobs = 0;
    std::optional<std::string> catalogues;
    std::optional<std::string> output;
    bool json = false;
    bool cataloguesOnly = false;
    bool textconv = false;
};

constexpr const char* kUsageHint = "Run 'mpk --help' or 'mpk COMMAND --help' for usage.";

std::string Example(const std::string& lines) {
    return "Example:\n" + lines;
}

// What the parser cannot say of verify's arguments: the catalogues alone, or mission files to check.
std::optional<std::string> VerifyUsageError(const Arguments& arguments) {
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

// A packet index: decimal digits only, so that "-1" is refused instead of wrapping round.
CLI::Validator PacketIndex() {
    return CLI::Validator(
        [](std::string& text) {
            bool digits = !text.empty() && text.size() <= 10 &&
                          text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string() : "must be a packet index (0, 1, 2, ...), not " + text;
        },
        "");
}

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
        return report("out of memory");
    } catch (const std::exception& error) {
        return report(std::string("unexpected error: ") + error.what());
    } catch (...) {
        return report("unexpected error");
    }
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

    Arguments arguments;
    std::function<int()> action;

    CLI::App* info =
        app.add_subcommand("info", "Show the container of each file: check word, data start, packets");
    info->add_flag("--json", arguments.json, "Print one JSON document (\"format\": \"mpk.info/1\")");
    info->add_option("FILE", arguments.files, "Container files (-: standard input)")
        ->type_name("")
        ->required();
    info->footer(Example("  mpk info missions/desert.mpk\n  mpk info --json missions/*.mpk > layouts.json"));
    info->callback([&] { action = [&] { return RunInfo(arguments.files, arguments.json, out, err); }; });

    CLI::App* verify =
        app.add_subcommand("verify", "Read each file as the editor's Open does and report failures");
    AddCatalogueOption(*verify, arguments, false);
    verify
        ->add_option("-j,--jobs", arguments.jobs,
                     "Processes to check in, 1 to 64 (default: one per processor)")
        ->type_name("N")
        ->check(WholeNumberFrom(1, 64));
    verify->add_flag("--catalogues-only", arguments.cataloguesOnly,
                     "Check the catalogues of --catalogues alone, no mission file");
    verify->add_flag("--json", arguments.json, "Print one JSON document (\"format\": \"mpk.verify/1\")");
    // Required unless --catalogues-only, which the action checks.
    verify
        ->add_option("FILE", arguments.files,
                     "Mission files, or folders searched for *.mpk (-: standard input)")
        ->type_name("");
    verify->footer(
        Example("  mpk verify --catalogues game missions/\n  mpk verify --catalogues game --catalogues-only\n"
                "  cat desert.mpk | mpk verify -"));
    verify->callback([&] {
        action = [&] {
            if (std::optional<std::string> wrong = VerifyUsageError(arguments)) {
                ReportError(err, *wrong + "\n" + kUsageHint);
                return kExitUsage;
            }
            return RunVerify(arguments.files, arguments.catalogues, arguments.cataloguesOnly, arguments.jobs,
                             arguments.json, out, err);
        };
    });

    CLI::App* show = app.add_subcommand("show", "Print the mission a file holds, as text or as JSON");
    AddCatalogueOption(*show, arguments, false);
    CLI::Option* showJson =
        show->add_flag("--json", arguments.json, "Print one JSON document (\"format\": \"mpk.mission/1\")");
    show->add_flag(
            "--textconv", arguments.textconv,
            "Print the text for git's diff: no file-name line, and a damaged file's reason as its text")
        ->excludes(showJson);
    show->add_option("FILE", arguments.file, "Mission file (-: standard input)")->type_name("")->required();
    show->footer(
        Example("  mpk show --catalogues game --json missions/desert.mpk > desert.json\n"
                "  git config diff.mpk.textconv 'mpk show --textconv'"));
    show->callback([&] {
        action = [&] {
            ShowForm form = arguments.json       ? ShowForm::Json
                            : arguments.textconv ? ShowForm::TextConversion
                                                 : ShowForm::Text;
            return RunShow(arguments.file, arguments.catalogues, form, out, err);
        };
    });

    CLI::App* diff = app.add_subcommand(
        "diff", "Show how two missions differ as the editor sees them (exit 0 same, 1 different, 2 trouble)");
    AddCatalogueOption(*diff, arguments, false);
    diff->add_flag("--json", arguments.json, "Print one JSON document (\"format\": \"mpk.diff/1\")");
    diff->add_option("A", arguments.file, "Mission file (-: standard input)")->type_name("")->required();
    diff->add_option("B", arguments.otherFile, "Mission file to compare it with")->type_name("")->required();
    diff->footer(Example("  mpk diff --catalogues game missions/desert.mpk desert-night.mpk"));
    diff->callback([&] {
        action = [&] {
            return RunDiff(arguments.file, arguments.otherFile, arguments.catalogues, arguments.json, out,
                           err);
        };
    });

    CLI::App* build = app.add_subcommand(
        "build", "Write the mission file that the editor's Save writes for a JSON mission");
    AddCatalogueOption(*build, arguments, true);
    build
        ->add_option("-o,--output", arguments.output,
                     "Mission file to write (default: <missionName>.mpk here; -: standard output)")
        ->type_name("FILE");
    build
        ->add_option("MISSION.json", arguments.file,
                     "Mission document, as mpk show --json prints it (-: standard input)")
        ->type_name("")
        ->required();
    build->footer(
        Example("  mpk build --catalogues game -o missions/desert.mpk desert.json\n"
                "  mpk show --json a.mpk | mpk build --catalogues game -o - - | cmp - a.mpk"));
    build->callback([&] {
        action = [&] { return RunBuild(arguments.file, *arguments.catalogues, arguments.output, out, err); };
    });

    CLI::App* unpack =
        app.add_subcommand("unpack", "Write every packet of a container as a file, with a manifest");
    unpack->add_option("FILE", arguments.file, "Container file (-: standard input)")
        ->type_name("")
        ->required();
    unpack->add_option("DIR", arguments.dir, "Folder for the packets (made when missing)")
        ->type_name("")
        ->required();
    unpack->footer(Example("  mpk unpack missions/desert.mpk desert-packets"));
    unpack->callback([&] { action = [&] { return RunUnpack(arguments.file, arguments.dir, out, err); }; });

    CLI::App* pack = app.add_subcommand("pack", "Build a container from a folder that unpack wrote");
    pack->add_option("DIR", arguments.dir, "Folder holding manifest.json and the packets")
        ->type_name("")
        ->required()
        ->check(ExistingFolder());
    pack->add_option("FILE", arguments.file, "Container file to write (-: standard output)")
        ->type_name("")
        ->required();
    pack->footer(Example("  mpk pack desert-packets missions/desert.mpk"));
    pack->callback([&] { action = [&] { return RunPack(arguments.dir, arguments.file, out, err); }; });

    CLI::App* replace = app.add_subcommand("replace", "Replace or append one packet of a container");
    replace->add_option("FILE", arguments.file, "Container file")->type_name("")->required();
    replace->add_option("INDEX", arguments.index, "Packet to replace; the packet count appends one")
        ->required()
        ->check(PacketIndex());
    replace->add_option("DATA", arguments.data, "File whose bytes become the packet (-: standard input)")
        ->type_name("")
        ->required();
    replace->footer(Example("  mpk replace missions/desert.mpk 1 description.txt"));
    replace->callback([&] {
        action = [&] { return RunReplace(arguments.file, arguments.index, arguments.data, out, err); };
    });

    // The parser would name a mistyped command or option in its own words and suggest nothing.
    if (std::optional<std::string> unknown = UnknownWord(app, argc, argv)) {
        ReportError(err, *unknown + "\n" + kUsageHint);
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help, --version
            return kExitGood;
        }
        ReportError(err, DescribeUsageError(app, argc, argv, error) + "\n" + kUsageHint);
        return kExitUsage;
    }
    return action ? RunGuarded(action, err) : kExitUsage;
}

}  // namespace mpk
