#pragma once

// A small dialog of our own for the Qt backend's tests: one control of every kind, two radio groups, fields
// with and without a tab stop, a push button with the cancel id, and a dialog that records every
// notification and hook that reaches it. QtDialogTest shows it in a DialogWindow on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/RecordingDialog.h"

namespace ui_qt_tests {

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
    DialogTemplate t = MakeDialogTemplate(500, "Sample Dialog", 320, 180, WindowStyle::AppWindow);
    ControlTemplate list = MakeControl(UnitListId, ControlKind::DropDownList, "", 10, 70, 90, 80,
                                       StartsGroup | TabStop | VerticalScroll);
    list.dropDownHeight = 80;
    ControlTemplate picture = MakeControl(PictureId, ControlKind::Icon, "", 280, 5, 0, 0);
    picture.icon = SolidIcon(32, 0xFF3060A0u);
    t.controls = {
        MakeControl(IdStatic, ControlKind::Label, "Name", 7, 7, 40, 8),
        MakeControl(PointsId, ControlKind::TextField, "", 120, 17, 49, 14, TabStop | DigitsOnly | CentreText),
        MakeControl(LeftId, ControlKind::RadioButton, "Left", 10, 40, 64, 14, StartsGroup | TabStop),
        MakeControl(RightId, ControlKind::RadioButton, "Right", 74, 40, 64, 14),
        list,
        MakeControl(TypeId, ControlKind::RadioButton, "A", 102, 70, 14, 12, StartsGroup | TabStop),
        MakeControl(TypeId + 1, ControlKind::RadioButton, "W", 116, 70, 14, 12),
        MakeControl(TypeId + 2, ControlKind::RadioButton, "J", 130, 70, 14, 12),
        MakeControl(TypeId + 3, ControlKind::RadioButton, "V", 144, 70, 14, 12),
        MakeControl(NoteId, ControlKind::TextField, "", 180, 17, 80, 14, StartsGroup | TabStop),
        MakeControl(FrameId, ControlKind::GroupBox, "Frame ", 5, 60, 200, 40),
        MakeControl(ResetId, ControlKind::PushButton, "Reset", 100, 150, 50, 14, StartsGroup | TabStop),
        MakeControl(QuitId, ControlKind::PushButton, "Quit", 150, 150, 50, 14, TabStop),
        MakeControl(CheatId, ControlKind::CheckBox, "Cheat", 7, 120, 52, 10, StartsGroup | TabStop),
        MakeControl(NameId, ControlKind::TextField, "", 7, 17, 104, 14, CentreText),
        picture,
    };
    return t;
}

// What the screen shows over `area` of the window: its backing store as the repaints left it (not a fresh
// rendering), one pixel per unit of the window's coordinates at any scale.
inline QImage OnScreen(const qt::DialogWindow& window, const QRect& area) {
    QApplication::processEvents();
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The recording dialog (tests/support/RecordingDialog.h) on the sample template by default, with an item of
// its own in the system menu. The push button with the cancel id is left unrouted.
class RecordingDialog : public test_support::RecordingDialog {
  public:
    explicit RecordingDialog(DialogTemplate source = SampleTemplate())
        : test_support::RecordingDialog(std::move(source), 1000, 1299) {}

    bool OnInitDialog() override {
        if (GetSystemMenu()) {
            GetSystemMenu()->AppendSeparator();
            GetSystemMenu()->AppendItem(InfoCommand, "&Info sample...");
        }
        return test_support::RecordingDialog::OnInitDialog();
    }
};

// The sample dialog started and shown (not modally) in its window.
class QtDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<qt::DialogWindow>(dialog);
        window->Begin();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { window.reset(); }

    template <class W>
    W* Widget(int32_t id) const {
        W* widget = qobject_cast<W*>(window->WidgetOf(id));
        EXPECT_NE(widget, nullptr) << "no widget of the expected kind for control " << id;
        return widget;
    }

    RecordingDialog dialog;
    std::unique_ptr<qt::DialogWindow> window;
};

}  // namespace ui_qt_tests
