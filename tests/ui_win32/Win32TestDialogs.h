#pragma once

// A small dialog of our own for the native backend's tests (one control of every kind, two radio groups,
// fields with and without a tab stop, a push button with the cancel id) and a dialog that records every
// notification and hook that reaches it. Win32DialogTest shows it in a DialogWindow, not modally, and the
// tests pump its messages through the window's own handling, as its modal loop would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/win32/DialogWindow.h"
#include "platform/ui/win32/Win32Text.h"
#include "platform/windows/WindowsApi.h"
#include "tests/support/DialogTemplates.h"

namespace ui_win32_tests {

using namespace platform::ui;
using namespace test_support;

inline constexpr int32_t NameId = 1008;    // text field, no tab stop, centred
inline constexpr int32_t PointsId = 1011;  // digits-only text field, first tab stop
inline constexpr int32_t NoteId = 1012;    // text field with a tab stop
inline constexpr int32_t LeftId = 1124;    // radio group of two
inline constexpr int32_t RightId = 1125;
inline constexpr int32_t UnitListId = 1052;
inline constexpr int32_t TypeId = 1076;  // 1076..1079: radio group of four
inline constexpr int32_t FrameId = 1136;
inline constexpr int32_t ResetId = 1000;
inline constexpr int32_t QuitId = IdCancel;
inline constexpr int32_t CheatId = 1200;
inline constexpr int32_t PictureId = 1300;
inline constexpr uint32_t InfoCommand = 16;

inline Icon SolidIcon(int32_t size, uint32_t argb) {
    return Icon{size, size, std::vector<uint32_t>(static_cast<std::size_t>(size) * size, argb)};
}

inline DialogTemplate SampleTemplate() {
    using namespace ControlStyle;
    DialogTemplate t;
    t.id = 500;
    t.caption = "Sample Dialog";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.width = 320;
    t.height = 180;
    t.style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::ModalFrame |
              WindowStyle::AppWindow | WindowStyle::AcceptFiles;
    ControlTemplate list = MakeControl(UnitListId, ControlKind::DropDownList, "", 10, 70, 90, 12,
                                       StartsGroup | TabStop | VerticalScroll);
    list.dropDownHeight = 80;
    ControlTemplate picture = MakeControl(PictureId, ControlKind::Icon, "", 280, 5, 21, 20);
    picture.icon = SolidIcon(32, 0xFF3060A0u);
    t.controls = {
        MakeControl(IdStatic, ControlKind::Label, "Purchase File", 7, 7, 44, 8),
        MakeControl(PointsId, ControlKind::TextField, "", 120, 17, 49, 14, TabStop | DigitsOnly | CentreText),
        MakeControl(LeftId, ControlKind::RadioButton, "Side A", 10, 40, 64, 14, StartsGroup | TabStop),
        MakeControl(RightId, ControlKind::RadioButton, "Side B", 74, 40, 64, 14),
        list,
        MakeControl(TypeId, ControlKind::RadioButton, "A", 102, 70, 14, 12, StartsGroup | TabStop),
        MakeControl(TypeId + 1, ControlKind::RadioButton, "W", 116, 70, 14, 12),
        MakeControl(TypeId + 2, ControlKind::RadioButton, "J", 130, 70, 14, 12),
        MakeControl(TypeId + 3, ControlKind::RadioButton, "V", 144, 70, 14, 12),
        MakeControl(NoteId, ControlKind::TextField, "", 180, 17, 80, 14, StartsGroup | TabStop),
        MakeControl(FrameId, ControlKind::GroupBox, " Force Group 1 - Side A ", 5, 60, 200, 40),
        MakeControl(ResetId, ControlKind::PushButton, "Save As...", 100, 150, 50, 14, StartsGroup | TabStop),
        MakeControl(QuitId, ControlKind::PushButton, "Exit", 150, 150, 50, 14, TabStop),
        MakeControl(CheatId, ControlKind::CheckBox, "Drop Cheat", 7, 120, 52, 10, StartsGroup | TabStop),
        MakeControl(NameId, ControlKind::TextField, "", 7, 17, 104, 14, CentreText),
        picture,
    };
    return t;
}

// Records the notifications of every control and the hooks; the hooks then do what the library's do.
class RecordingDialog : public Dialog {
  public:
    explicit RecordingDialog(DialogTemplate source = SampleTemplate()) : Dialog(std::move(source)) {
        for (Notification n :
             {Notification::Clicked, Notification::SelectionChanged, Notification::TextChanged}) {
            Commands().OnRange(1000, 1299, n, [this, n](int32_t id) { events.push_back(Event{id, n}); });
        }
    }

    bool OnInitDialog() override {
        ++initCalls;
        if (GetSystemMenu()) {
            GetSystemMenu()->AppendSeparator();
            GetSystemMenu()->AppendItem(InfoCommand, "&Info sample...");
        }
        SetIcon(SolidIcon(32, 0xFF20A060u), IconSize::Big);
        SetIcon(SolidIcon(16, 0xFF20A060u), IconSize::Small);
        return Dialog::OnInitDialog();
    }
    void OnOK() override {
        ++okCalls;
        Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCalls;
        Dialog::OnCancel();
    }
    void OnSysCommand(uint32_t command, int32_t param) override {
        sysCommands.push_back({command, param});
        Dialog::OnSysCommand(command, param);
    }
    void OnPaint(Painter& painter) override {
        paintedIconic.push_back(IsIconic());
        Dialog::OnPaint(painter);
    }
    void OnDropFiles(const std::vector<std::string>& paths) override { dropped.push_back(paths); }

    std::vector<Event> events;
    std::vector<std::pair<uint32_t, int32_t>> sysCommands;
    std::vector<bool> paintedIconic;
    std::vector<std::vector<std::string>> dropped;
    int initCalls = 0;
    int okCalls = 0;
    int cancelCalls = 0;
};

// Handles every message waiting for this thread as the window's modal loop would.
inline void Pump(win32::DialogWindow& window) {
    for (int round = 0; round < 3; ++round) {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            window.HandleMessage(message);
        }
        Sleep(5);
    }
}

// A key combination from the keyboard, as the system's input sends it (the modifiers `held` pressed in
// order, `key` pressed and released, the modifiers released in reverse), then handled by `window`.
inline void PressKeys(win32::DialogWindow& window, std::initializer_list<WORD> held, WORD key) {
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD modifier : held) {
        add(modifier, false);
    }
    add(key, false);
    add(key, true);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
        add(*it, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump(window);
}

// Runs `answer` on the first top-level window that is activated while it lives (a message box, a file
// dialog), after the window has been set up.
class NextWindowAnswer {
  public:
    // `delay`: how long the window runs before the answer, in milliseconds (a folder browser fills its
    // tree and selects its start folder meanwhile).
    explicit NextWindowAnswer(std::function<void(HWND)> answer, UINT delay = 50) {
        answer_ = std::move(answer);
        delay_ = delay;
        hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~NextWindowAnswer() {
        UnhookWindowsHookEx(hook_);
        answer_ = nullptr;
    }
    NextWindowAnswer(const NextWindowAnswer&) = delete;
    NextWindowAnswer& operator=(const NextWindowAnswer&) = delete;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && answer_) {
            auto window = reinterpret_cast<HWND>(wParam);
            // Answered from the window's own loop, once it is ready.
            SetTimer(window, 1, delay_, &Answer);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK Answer(HWND window, UINT, UINT_PTR timer, DWORD) {
        KillTimer(window, timer);
        if (answer_) {
            auto answer = std::move(answer_);
            answer_ = nullptr;
            answer(window);
        }
    }

    static inline std::function<void(HWND)> answer_;
    static inline UINT delay_ = 50;
    HHOOK hook_ = nullptr;
};

// The sample dialog started and shown (not modally) in its window, in front.
class Win32DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<win32::DialogWindow>(dialog, nullptr);
        ASSERT_NE(window->Handle(), nullptr);
        ShowWindow(window->Handle(), SW_SHOW);
        SetForegroundWindow(window->Handle());
        Pump(*window);
    }
    void TearDown() override { window.reset(); }

    HWND Native(int32_t id) const {
        HWND native = window->WindowOf(id);
        EXPECT_NE(native, nullptr) << "no native control for " << id;
        return native;
    }
    std::string NativeText(int32_t id) const { return win32::WindowTextOf(Native(id)); }
    bool NativeChecked(int32_t id) const {
        return SendMessageA(Native(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // What the user's click on a button does: the control's own press and release.
    void Click(int32_t id) {
        SendMessageA(Native(id), BM_CLICK, 0, 0);
        Pump(*window);
    }
    // Typing into a field: the characters the keyboard sends to it.
    void Type(int32_t id, const std::string& text) {
        for (char c : text) {
            SendMessageA(Native(id), WM_CHAR, static_cast<unsigned char>(c), 1);
        }
        Pump(*window);
    }
    // A key pressed and released where the focus is, through the message loop.
    void Key(WORD virtualKey) {
        HWND target = GetFocus() != nullptr ? GetFocus() : window->Handle();
        PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
        PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
        Pump(*window);
    }
    // A key combination from the keyboard, as the system's input sends it.
    void Keys(std::initializer_list<WORD> held, WORD key) { PressKeys(*window, held, key); }

    RecordingDialog dialog;
    std::unique_ptr<win32::DialogWindow> window;
};

}  // namespace ui_win32_tests
