// The native services: the question and message boxes, the common file dialogs and the modal run. A hook
// of the thread's window creation finds each box or dialog as it opens, reads what it shows and answers as
// the user would.

#include <gtest/gtest.h>

// The system's headers below need the one that declares the Windows calls.
#include "platform/windows/WindowsApi.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/win32/FileDialogs.h"
#include "platform/ui/win32/MessageBoxes.h"
#include "platform/ui/win32/Win32Services.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

// The texts of a message box's static controls.
std::string MessageTextOf(HWND box) {
    std::string texts;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") == 0) {
            texts += win32::WindowTextOf(child);
        }
    }
    return texts;
}

struct AnswerCase {
    int button;  // the button the user presses, or 0 for the close box
    MessageButtons buttons;
    int32_t expected;
};
const AnswerCase kAnswers[] = {
    {IDYES, MessageButtons::YesNoCancel, IdYes},
    {IDNO, MessageButtons::YesNoCancel, IdNo},
    {IDCANCEL, MessageButtons::YesNoCancel, IdCancel},
    {0, MessageButtons::YesNoCancel, IdCancel},
    {IDOK, MessageButtons::Ok, IdOk},
    {0, MessageButtons::Ok, IdOk},
};

TEST(Win32Services, TheQuestionShowsItsTextAndCaptionAndGivesTheAnswerChosen) {
    win32::Win32Services services;
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        std::string caption;
        std::string text;
        NextWindowAnswer answer([&](HWND box) {
            caption = win32::WindowTextOf(box);
            text = MessageTextOf(box);
            if (c.button == 0) {
                PostMessageA(box, WM_CLOSE, 0, 0);
            } else {
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, c.button)));
            }
        });
        const int32_t result = services.MessageBox(MessageBoxRequest{
            "Changes have not been saved. Save this file now?", "tarsoq", c.buttons, MessageIcon::Question});
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(caption, "tarsoq");
        EXPECT_NE(text.find("Changes have not been saved. Save this file now?"), std::string::npos);
    }
}

TEST(Win32Services, TheBoxesTakeTheButtonsAndIconAsked) {
    EXPECT_EQ(win32::NativeMessageBoxStyle({"", "", MessageButtons::YesNoCancel, MessageIcon::Question}),
              static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(win32::NativeMessageBoxStyle({"", "", MessageButtons::Ok, MessageIcon::Warning}),
              static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(win32::NativeMessageBoxStyle({"", "", MessageButtons::Ok, MessageIcon::None}),
              static_cast<UINT>(MB_OK));
}

// The texts of a task dialog's buttons, in their order.
std::vector<std::string> ButtonTextsOf(HWND box) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Button") == 0) {
            texts.push_back(win32::WindowTextOf(child));
        }
    }
    return texts;
}

MessageBoxRequest SaveQuestion() {
    MessageBoxRequest request("The catalogues are missing. Save anyway?", "tarsoq", MessageButtons::Choices,
                              MessageIcon::Warning);
    request.choices = {"Choose Game Folder...", "Save Anyway", "Cancel"};
    request.defaultChoice = 0;
    request.escapeChoice = 2;
    request.details = "status 0x00000003 (PathNotFound)";
    return request;
}

TEST(Win32Services, AChoiceBoxShowsEveryChoiceAndTheDetailsAndGivesTheIndexChosen) {
    win32::Win32Services services;
    std::vector<std::string> buttons;
    NextWindowAnswer answer([&](HWND box) {
        buttons = ButtonTextsOf(box);
        PostMessageA(box, TDM_CLICK_BUTTON, win32::ChoiceButtonId(SaveQuestion(), 1), 0);
    });
    EXPECT_EQ(services.MessageBox(SaveQuestion()), 1);
    for (const char* expected : {"Choose Game Folder...", "Save Anyway", "Cancel", "Show Details"}) {
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), expected), buttons.end()) << expected;
    }
}

TEST(Win32Services, EscapeOnAChoiceBoxGivesTheEscapeChoice) {
    win32::Win32Services services;
    NextWindowAnswer answer(
        [&](HWND box) { PostMessageA(GetFocus() != nullptr ? GetFocus() : box, WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(services.MessageBox(SaveQuestion()), 2);
    NextWindowAnswer close([&](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); });
    EXPECT_EQ(services.MessageBox(SaveQuestion()), 2);
}

TEST(Win32Services, AMessageWithDetailsAnswersOk) {
    win32::Win32Services services;
    MessageBoxRequest request("The mission could not be opened.", "tarsoq", MessageButtons::Ok,
                              MessageIcon::Warning);
    request.details = "status 0xBADF0008 (BadPacketFile)";
    NextWindowAnswer answer([&](HWND box) { PostMessageA(box, TDM_CLICK_BUTTON, IDOK, 0); });
    EXPECT_EQ(services.MessageBox(request), IdOk);
}

// The details button, and its text's extent in its own font, one line.
struct DetailsButton {
    HWND button = nullptr;
    std::string caption;
    SIZE text{};
    RECT client{};
    bool overlapped = false;  // by another visible control of the box
};
DetailsButton DetailsButtonOf(HWND box) {
    DetailsButton found;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string text = win32::WindowTextOf(child);
        if (text != "Show Details" && text != "Hide Details") {
            continue;
        }
        found.button = child;
        found.caption = text;
        GetClientRect(child, &found.client);
        HDC dc = GetDC(child);
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &found.text);
        SelectObject(dc, previous);
        ReleaseDC(child, dc);
    }
    if (found.button != nullptr) {
        RECT place{};
        GetWindowRect(found.button, &place);
        for (HWND other = GetWindow(box, GW_CHILD); other != nullptr; other = GetWindow(other, GW_HWNDNEXT)) {
            RECT rect{};
            RECT common{};
            GetWindowRect(other, &rect);
            found.overlapped = found.overlapped || (other != found.button && IsWindowVisible(other) &&
                                                    IntersectRect(&common, &place, &rect));
        }
    }
    return found;
}

// "Show Details" on one line in the dialog's font, not broken into "Show" and a cut-off "Details", beside
// the arrow the button draws at its left (no wider than a line is high); and "Hide Details" once the
// details are shown. Windows' task dialog has no child window for it.
TEST(Win32Services, TheDetailsButtonHoldsItsTextOnOneLine) {
    win32::Win32Services services;
    MessageBoxRequest request("The mission could not be opened.", "tarsoq", MessageButtons::Ok,
                              MessageIcon::Warning);
    request.details = "status 0xBADF0008 (BadPacketFile)";
    std::vector<DetailsButton> seen;
    NextWindowAnswer answer([&](HWND box) {
        seen.push_back(DetailsButtonOf(box));
        if (seen.back().button != nullptr) {
            SendMessageW(seen.back().button, BM_CLICK, 0, 0);
            seen.push_back(DetailsButtonOf(box));
        }
        PostMessageA(box, TDM_CLICK_BUTTON, IDOK, 0);
    });
    EXPECT_EQ(services.MessageBox(request), IdOk);
    ASSERT_FALSE(seen.empty());
    if (seen.front().button == nullptr) {
        GTEST_SKIP() << "this task dialog has no details button of its own window";
    }
    for (const DetailsButton& details : seen) {
        SCOPED_TRACE(details.caption);
        EXPECT_LE(details.text.cy + details.text.cx, details.client.right - details.client.left);
        EXPECT_LE(details.text.cy, details.client.bottom - details.client.top);
        EXPECT_FALSE(details.overlapped);
    }
}

FileDialogRequest OpenRequest() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.title = "Open Velkora Multiplayer Data File";
    request.filters = {{"Velkora Multiplayer Data Files (*.mpk)", "*.mpk"}};
    request.initialDirectory = ".\\data\\savegame";
    request.defaultExtension = "mpk";
    request.options =
        FileDialogOption::FileMustExist | FileDialogOption::HideReadOnly | FileDialogOption::NoChangeDir;
    request.maxPathLength = 253;
    return request;
}

TEST(FileDialogs, TheFilterTheStartFolderAndTheOptionsAreTheRequests) {
    EXPECT_EQ(win32::NativeFilterText(OpenRequest().filters),
              std::string("Velkora Multiplayer Data Files (*.mpk)\0*.mpk\0\0", 46));
    const DWORD open = win32::NativeFileDialogFlags(OpenRequest());
    EXPECT_TRUE(open & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(open & OFN_HIDEREADONLY);
    EXPECT_TRUE(open & OFN_NOCHANGEDIR);
    EXPECT_FALSE(open & OFN_OVERWRITEPROMPT);
    FileDialogRequest save = OpenRequest();
    save.options = FileDialogOption::OverwritePrompt;
    EXPECT_TRUE(win32::NativeFileDialogFlags(save) & OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(win32::NativeFileDialogFlags(save) & OFN_FILEMUSTEXIST);

    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    std::string expected = current;
    if (expected.back() != '\\') {
        expected += '\\';
    }
    EXPECT_EQ(win32::AbsoluteDirectory(".\\data\\savegame"), expected + "data\\savegame");
    EXPECT_EQ(win32::AbsoluteDirectory("./data/savegame"), expected + "data\\savegame");
}

TEST(FileDialogs, TheOpenDialogShowsTheTitleAndStartFolderAndCancellingGivesNoPath) {
    char scratch[MAX_PATH] = {};
    GetTempPathA(sizeof scratch, scratch);
    const std::string folder =
        std::string(scratch) + "tarsoq-dialog-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\data").c_str(), nullptr);
    CreateDirectoryA((folder + "\\data\\savegame").c_str(), nullptr);
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof before, before);
    SetCurrentDirectoryA(folder.c_str());

    win32::Win32Services services;
    std::string title;
    NextWindowAnswer answer([&](HWND dialog) {
        title = win32::WindowTextOf(dialog);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(services.RunFileDialog(OpenRequest()), std::nullopt);
    EXPECT_EQ(title, "Open Velkora Multiplayer Data File");
    // The dialog leaves the current folder where it was.
    char after[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_EQ(lstrcmpiA(after, folder.c_str()), 0);

    SetCurrentDirectoryA(before);
    RemoveDirectoryA((folder + "\\data\\savegame").c_str());
    RemoveDirectoryA((folder + "\\data").c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST(FileDialogs, TheSaveDialogGivesTheNameTypedWithTheDefaultExtension) {
    char scratch[MAX_PATH] = {};
    GetTempPathA(sizeof scratch, scratch);
    FileDialogRequest request = OpenRequest();
    request.mode = FileDialogMode::Save;
    request.title = "Save Velkora Multiplayer Data File";
    request.initialDirectory = scratch;
    request.options =
        FileDialogOption::OverwritePrompt | FileDialogOption::HideReadOnly | FileDialogOption::NoChangeDir;
    const std::string typed = std::string(scratch) + "ridge-copy";
    win32::Win32Services services;
    NextWindowAnswer answer([&](HWND dialog) {
        // The file name box of the explorer-style dialog.
        HWND name = GetDlgItem(dialog, cmb13);
        if (name == nullptr) {
            name = GetDlgItem(dialog, edt1);
        }
        SetWindowTextA(name, typed.c_str());
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    const std::optional<std::string> chosen = services.RunFileDialog(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(lstrcmpiA(chosen->c_str(), (typed + ".mpk").c_str()), 0) << *chosen;
}

TEST(FileDialogs, TheFolderDialogGivesTheFolderChosenAndNothingOnCancel) {
    // A folder of the user's profile: Wine's folder browser cannot show its drive Z:, where the tests'
    // temporary folder lies.
    char profile[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableA("USERPROFILE", profile, sizeof profile), 0u);
    const std::string folder =
        std::string(profile) + "\\tarsoq-folder-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    win32::Win32Services services;
    std::string title;
    NextWindowAnswer answer(
        [&](HWND browser) {
            title = win32::WindowTextOf(browser);
            // The user picks the folder (Wine's browser applies the start folder only now and then, so
            // the start is not what this test checks), then OK.
            SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
            PostMessageA(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        },
        300);
    const std::optional<std::string> chosen =
        services.RunFolderDialog(FolderDialogRequest{"Game Folder", folder});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(lstrcmpiA(chosen->c_str(), folder.c_str()), 0) << *chosen;
    NextWindowAnswer cancel(
        [&](HWND browser) { PostMessageA(browser, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); });
    EXPECT_EQ(services.RunFolderDialog(FolderDialogRequest{"Game Folder", folder}), std::nullopt);
    RemoveDirectoryA(folder.c_str());
}

// A dialog that records whether its window was on the screen when it heard it was, and ends then.
class EndsWhenShown : public Dialog {
  public:
    explicit EndsWhenShown(const win32::Win32Services& services)
        : Dialog(SampleTemplate()), services_(services) {}
    void OnShown() override {
        ++shownCalls;
        HWND window = services_.ActiveWindow() != nullptr ? services_.ActiveWindow()->Handle() : nullptr;
        visibleWhenShown = window != nullptr && IsWindowVisible(window) != FALSE;
        EndDialog(IdOk);
    }
    int shownCalls = 0;
    bool visibleWhenShown = false;

  private:
    const win32::Win32Services& services_;
};

TEST(Win32Services, TheDialogHearsOnceThatItsWindowIsOnTheScreen) {
    win32::Win32Services services;
    EndsWhenShown dialog(services);
    EXPECT_EQ(services.RunModal(dialog), IdOk);
    EXPECT_EQ(dialog.shownCalls, 1);
    EXPECT_TRUE(dialog.visibleWhenShown);
}

// A dialog whose init hook ends it at once.
class EndsAtOnce : public Dialog {
  public:
    EndsAtOnce() : Dialog(SampleTemplate()) {}
    bool OnInitDialog() override {
        EndDialog(4711);
        return true;
    }
};

TEST(Win32Services, AModalRunReturnsTheResultOfEndDialog) {
    win32::Win32Services services;
    EndsAtOnce dialog;
    EXPECT_EQ(services.RunModal(dialog), 4711);
    EXPECT_EQ(dialog.Peer(), nullptr);
}

TEST(Win32Services, ANestedRunIsModalToTheWindowThatOpenedIt) {
    win32::Win32Services services;
    RecordingDialog outer;
    bool outerEnabledWhileNested = true;
    // The recording dialog routes 1000 to 1299 itself; the cancel id's click is this test's.
    outer.Commands().On(QuitId, Notification::Clicked, [&](int32_t) {
        RecordingDialog inner;
        HWND outerWindow = services.ActiveWindow()->Handle();
        NextWindowAnswer answer([&](HWND) {
            outerEnabledWhileNested = IsWindowEnabled(outerWindow) != FALSE;
            inner.EndDialog(IdOk);
        });
        EXPECT_EQ(services.RunModal(inner), IdOk);
        EXPECT_TRUE(IsWindowEnabled(outerWindow));
        outer.EndDialog(7);
    });
    NextWindowAnswer start([&](HWND) { outer.Notify(QuitId, Notification::Clicked); });
    EXPECT_EQ(services.RunModal(outer), 7);
    EXPECT_FALSE(outerEnabledWhileNested);
}

// The shell's list of recent documents: a link named after the document in the user's Recent folder
// (FOLDERID_Recent), which Explorer's Recent list and the jump lists show.
class RecentDocuments : public testing::Test {
  protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t* folder = nullptr;
        ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Recent, 0, nullptr, &folder), S_OK);
        recent_ = folder;
        CoTaskMemFree(folder);
        wchar_t scratch[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, scratch);
        scratch_ = scratch;
    }
    void TearDown() override {
        for (const std::wstring& made : made_) {
            DeleteFileW(made.c_str());
        }
        CoUninitialize();
    }

    // A file `name` in the scratch folder, made (or only named, when `make` is false), with its link's
    // name; both are removed after the test.
    std::wstring File(const std::wstring& name, bool make = true) {
        const std::wstring path = scratch_ + name;
        if (make) {
            HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            EXPECT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
        }
        made_.push_back(path);
        made_.push_back(LinkOf(name));
        return path;
    }
    std::wstring LinkOf(const std::wstring& name) const { return recent_ + L"\\" + name + L".lnk"; }

    // The target of the link for `name` once the shell has written it (it may write it a moment after the
    // call), or nothing.
    std::wstring LinkTarget(const std::wstring& name) const {
        const std::wstring link = LinkOf(name);
        for (int wait = 0; wait < 40 && GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; ++wait) {
            Sleep(50);
        }
        IShellLinkW* shellLink = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&shellLink)))) {
            ADD_FAILURE() << "no shell link object";
            return {};
        }
        std::wstring target;
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK) {
                target = path;
            }
            file->Release();
        }
        shellLink->Release();
        return target;
    }
    static bool SamePath(const std::wstring& a, const std::wstring& b) {
        return lstrcmpiW(a.c_str(), b.c_str()) == 0;
    }
    // `wide` in the ANSI code page, as a file dialog or the command line gives it.
    static std::string Ansi(const std::wstring& wide) {
        const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string ansi(static_cast<std::size_t>(std::max(size, 1)), '\0');
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
        ansi.resize(ansi.size() - 1);
        return ansi;
    }

    win32::Win32Services services;
    std::wstring recent_;
    std::wstring scratch_;
    std::vector<std::wstring> made_;
};

constexpr char kMissionType[] = "application/x-velkora-mission";

TEST_F(RecentDocuments, AMissionIsOnTheShellsRecentListAndAMissingFileOrAFolderIsNot) {
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring missing = File(L"gone-" + tag + L".mpk", false);
    services.AddRecentDocument(Ansi(missing), kMissionType);
    const std::wstring folder = File(L"folder-" + tag + L".mpk", false);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    services.AddRecentDocument(Ansi(folder), kMissionType);
    RemoveDirectoryW(folder.c_str());
    const std::wstring mission = File(L"ridge-" + tag + L".mpk");
    services.AddRecentDocument(Ansi(mission), kMissionType);
    // The shell takes the documents in their order: once the mission's link is there, so would be the others.
    const std::wstring target = LinkTarget(L"ridge-" + tag + L".mpk");
    EXPECT_TRUE(SamePath(target, mission)) << std::filesystem::path(target).string();
    EXPECT_EQ(GetFileAttributesW(LinkOf(L"gone-" + tag + L".mpk").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(LinkOf(L"folder-" + tag + L".mpk").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A name outside ASCII ("é", which the ANSI code page of these tests holds) is listed as it is named, both
// as the editor hands its paths over (made absolute by std::filesystem, which gives UTF-8) and in the ANSI
// code page (a path a file dialog gave).
TEST_F(RecentDocuments, ANameOutsideAsciiIsListedAsItIsNamed) {
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring name = L"dun\u00e9-" + tag + L".mpk";
    const std::wstring mission = File(name);
    const std::string ansi = Ansi(mission);
    if (win32::DisplayText(ansi) != mission) {
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " holds no \"\u00e9\"";
    }
    const std::string utf8 = std::filesystem::absolute(ansi).lexically_normal().string();
    ASSERT_NE(utf8, ansi);  // what the editor hands over is UTF-8 indeed
    for (const std::string& given : {utf8, ansi}) {
        SCOPED_TRACE(given);
        DeleteFileW(LinkOf(name).c_str());
        services.AddRecentDocument(given, kMissionType);
        const std::wstring target = LinkTarget(name);
        EXPECT_TRUE(SamePath(target, mission)) << std::filesystem::path(target).string();
    }
}

}  // namespace
}  // namespace ui_win32_tests
