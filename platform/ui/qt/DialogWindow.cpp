#include "platform/ui/qt/DialogWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Painter.h"
#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/FocusRing.h"
#include "platform/ui/qt/GroupBoxFrame.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/SystemMenuPopup.h"
#include "platform/ui/qt/WindowScroller.h"

namespace platform::ui::qt {
namespace {

// OnPaint's drawing on the window.
class WindowPainter : public ui::Painter {
  public:
    WindowPainter(QPainter& painter, const QWidget& window) : painter_(painter), window_(window) {}
    void EraseIconBackground() override { painter_.fillRect(window_.rect(), window_.palette().window()); }
    void DrawIcon(int32_t x, int32_t y, const ui::Icon& icon) override {
        const QImage image = ToImage(icon);
        if (!image.isNull()) {
            painter_.drawImage(QPoint(x, y), image);
        }
    }

  private:
    QPainter& painter_;
    const QWidget& window_;
};

bool TakesInput(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

// The Qt key sequence of an accelerator: the library's letter and digit codes are Qt's, the function keys
// Qt's own.
QKeySequence KeySequenceOf(const ui::Accelerator& accelerator) {
    const bool functionKey = accelerator.key >= ui::Key::F1 && accelerator.key <= ui::Key::F12;
    int key = functionKey ? Qt::Key_F1 + (accelerator.key - ui::Key::F1) : accelerator.key;
    if (accelerator.modifiers & ui::KeyModifier::Ctrl) {
        key |= Qt::CTRL;
    }
    if (accelerator.modifiers & ui::KeyModifier::Shift) {
        key |= Qt::SHIFT;
    }
    if (accelerator.modifiers & ui::KeyModifier::Alt) {
        key |= Qt::ALT;
    }
    return QKeySequence(key);
}

// The local files among dropped URLs, as paths in the order given.
std::vector<std::string> LocalFilesOf(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            // The file system's own bytes of the name, as the file services take it.
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return paths;
}

// The client area a window may take on the screen it opens on, or none when there is no screen.
std::optional<QSize> RoomFor(QWidget* parent) {
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->availableGeometry().size() - DialogWindow::FrameAllowance();
}

// The point size the dialog's font takes here: the desktop's share of the template's, made smaller when the
// window would not fit the screen it opens on.
int PointSizeFor(const ui::DialogTemplate& source, QWidget* parent) {
    const int preferred = DialogPointSize(source.pointSize);
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return preferred;
    }
    return DialogWindow::FittingPointSize(source, preferred, screen->availableGeometry().size(),
                                          DialogWindow::FrameAllowance());
}

}  // namespace

int DialogWindow::FittingPointSize(const ui::DialogTemplate& source, int preferred, const QSize& available,
                                   const QSize& frame) {
    return ui::FittingPointSize(preferred, [&](int size) {
        const DialogUnits units(DialogFont(size));
        return units.X(source.width) + frame.width() <= available.width() &&
               units.Y(source.height) + frame.height() <= available.height();
    });
}

DialogWindow::DialogWindow(ui::Dialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), units_(DialogFont(PointSizeFor(dialog.Template(), parent))) {
    setFont(DialogFont(PointSizeFor(dialog.Template(), parent)));
    setWindowTitle(DisplayText(dialog.WindowText()));
    ApplyWindowStyle();
    const QSize content(units_.X(dialog.Template().width), units_.Y(dialog.Template().height));
    setFixedSize(content);
    BuildControls();
    // Even the smallest font may leave the window larger than the screen: it then scrolls.
    const std::optional<QSize> room = RoomFor(parent);
    if (room && (content.width() > room->width() || content.height() > room->height())) {
        // The controls; the focus ring follows its control by itself.
        std::vector<QWidget*> moved;
        for (const auto& entry : widgets_) {
            moved.push_back(entry.second);
        }
        scroller_ = std::make_unique<WindowScroller>(*this, content, *room, std::move(moved));
        setFixedSize(scroller_->WindowSize());
    }
    setWindowIcon(ToWindowIcon(dialog.GetIcon(ui::IconSize::Big), dialog.GetIcon(ui::IconSize::Small)));

    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemMenuKey, &QShortcut::activated, this,
            [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
    focusTracking_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { TrackFocus(now); });
    // A focused line edit takes its own undo and redo keys before a window shortcut sees them.
    for (const ui::Accelerator& accelerator : dialog.Accelerators()) {
        auto* shortcut = new QShortcut(KeySequenceOf(accelerator), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, accelerator] { dialog_.PressAccelerator(accelerator.modifiers, accelerator.key); });
    }
    setAcceptDrops(dialog.Template().Has(WindowStyle::AcceptFiles));

    dialog_.SetClientSize(ui::Size{width(), height()});
    dialog_.SetPeer(this);
}

DialogWindow::~DialogWindow() {
    // The widgets go after this destructor, moving the focus as they do; this window must not hear of it.
    disconnect(focusTracking_);
    if (dialog_.Peer() == this) {
        dialog_.SetPeer(nullptr);
    }
}

void DialogWindow::ApplyWindowStyle() {
    const ui::DialogTemplate& source = dialog_.Template();
    // A window shown in the task bar is a main window; any other is a dialog of its parent.
    Qt::WindowFlags flags = source.Has(WindowStyle::AppWindow) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (source.Has(WindowStyle::Caption)) {
        flags |= Qt::WindowTitleHint;
    }
    if (source.Has(WindowStyle::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (source.Has(WindowStyle::MinimizeBox)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (source.Has(WindowStyle::MaximizeBox)) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    setSizeGripEnabled(false);
}

void DialogWindow::BuildControls() {
    QWidget* previous = nullptr;
    for (const auto& control : dialog_.Controls()) {
        QWidget* widget = CreateControlWidget(*control, this, units_);
        widgets_.emplace(control.get(), widget);
        controls_.emplace(widget, control.get());
        if (control->Kind() == ControlKind::GroupBox) {
            frames_.push_back(widget);
        }
        // The controls that change often are repainted alone (WindowBackdrop.h).
        if (control->Kind() == ControlKind::GroupBox || control->Kind() == ControlKind::DropDownList) {
            PaintOwnBackdrop(widget);
        }
        if (widget->focusPolicy() != Qt::NoFocus) {
            // The keyboard order is the template's; Tab passes over the controls without TabFocus.
            if (previous) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    for (QWidget* frame : frames_) {
        frame->lower();
    }
    for (const auto& control : dialog_.Controls()) {
        const int32_t buddy = control->Template().buddy;
        auto* label = qobject_cast<QLabel*>(WidgetOf(*control));
        if (control->Kind() == ControlKind::Label && buddy >= 0 && label != nullptr) {
            // Alt and the underlined letter focus the buddy (QLabel's own mnemonic).
            label->setBuddy(WidgetOf(buddy));
        }
        if (control->Kind() == ControlKind::RadioButton) {
            // The arrow keys move the choice within the group before the button would move the focus.
            WidgetOf(*control)->installEventFilter(this);
        }
    }
    ring_ = new FocusRing(this);
}

QWidget* DialogWindow::WidgetOf(int32_t id) const {
    const ui::Control* control = dialog_.GetDlgItem(id);
    return control ? WidgetOf(*control) : nullptr;
}

QWidget* DialogWindow::WidgetOf(const ui::Control& control) const {
    auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}

void DialogWindow::Begin() {
    dialog_.Start();
    ShowFocus(dialog_.Focus());
}

int32_t DialogWindow::RunModal() {
    Begin();
    if (!dialog_.HasEnded()) {
        exec();
    }
    return dialog_.Result().value_or(ui::IdCancel);
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition) {
    if (dialog_.HasEnded()) {
        return;
    }
    std::optional<uint32_t> command;
    {
        QMenu menu(this);
        FillSystemMenu(menu, dialog_.GetSystemMenu());
        command = SystemCommandOf(menu.exec(globalPosition));
    }
    // The command runs once the menu is gone, so that what it opens (the About box) belongs to the window.
    if (command) {
        dialog_.ChooseSystemCommand(*command);
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                dialog_.PressEnter();
                event->accept();
                return;
            case Qt::Key_Escape:
                dialog_.PressEscape();
                event->accept();
                return;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window closes only once the dialog has ended; the close box asks the dialog, whose cancel hook
    // decides.
    if (dialog_.HasEnded()) {
        event->accept();
        return;
    }
    event->ignore();
    dialog_.CloseBox();
}

void DialogWindow::reject() {
    dialog_.PressEscape();
}

bool DialogWindow::IsOnFreeArea(const QPoint& position) const {
    for (QWidget* under = childAt(position); under && under != this; under = under->parentWidget()) {
        auto found = controls_.find(under);
        if (found != controls_.end()) {
            return !TakesInput(found->second->Kind());
        }
    }
    return true;
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!IsOnFreeArea(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    ShowSystemMenu(event->globalPos());
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFilesOf(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFilesOf(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = LocalFilesOf(event->mimeData());
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    dialog_.DropFiles(paths);
}

void DialogWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        dialog_.SetIconic(isMinimized());
    }
    QDialog::changeEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    dialog_.SetClientSize(ui::Size{width(), height()});
    QDialog::resizeEvent(event);
}

void DialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The init hook chose the focus while the window was hidden; show it now that the window is there.
    ShowFocus(dialog_.Focus());
    // Once the window has been painted and the loop runs: what the dialog shows then lies over it.
    QTimer::singleShot(0, this, [this] { dialog_.Shown(); });
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    PaintOwnDrawing(painter, event->region());
}

void DialogWindow::PaintOwnDrawing(QPainter& painter, const QRegion& area) const {
    WindowPainter windowPainter(painter, *this);
    dialog_.OnPaint(windowPainter);
    // The group boxes' frames are part of the window's background (see GroupBoxFrame.h).
    PaintGroupBoxFrames(painter, frames_, area);
}

void DialogWindow::PaintBackdrop(QPainter& painter, const QRegion& area) const {
    // The background as Qt paints a window's: its Window brush, copied in with its alpha.
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QBrush& background = palette().brush(QPalette::Window);
    for (const QRect& rect : area) {
        painter.fillRect(rect, background);
    }
    painter.setCompositionMode(mode);
    PaintOwnDrawing(painter, area);
}

bool DialogWindow::focusNextPrevChild(bool next) {
    if (dialog_.HasEnded()) {
        return false;
    }
    dialog_.PressTab(next);
    ShowFocus(dialog_.Focus());
    return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
        const bool backward = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
        if (plain && (forward || backward) && controls_.count(static_cast<QWidget*>(watched)) != 0) {
            dialog_.PressArrow(forward);
            ShowFocus(dialog_.Focus());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::ShowFocus(ui::Control* control) {
    QWidget* widget = control ? WidgetOf(*control) : nullptr;
    if (scroller_ != nullptr && widget != nullptr) {
        scroller_->EnsureVisible(*widget);
    }
    if (ring_ != nullptr) {
        ring_->Follow(widget);
    }
    if (!widget || widget->hasFocus()) {
        return;
    }
    showingFocus_ = true;
    widget->setFocus(Qt::OtherFocusReason);
    showingFocus_ = false;
}

void DialogWindow::TrackFocus(QWidget* now) {
    if (showingFocus_ || !now) {
        return;
    }
    auto found = controls_.find(now);
    if (found == controls_.end()) {
        return;  // an open list's popup, another window: the ring stays where it was
    }
    if (found->second != dialog_.Focus()) {
        dialog_.UserFocus(found->second);
    }
    if (scroller_ != nullptr) {
        scroller_->EnsureVisible(*now);
    }
    ring_->Follow(now);
}

void DialogWindow::TextChanged(ui::Control& control) {
    if (QWidget* widget = WidgetOf(control)) {
        MirrorText(control, widget);
    }
}

void DialogWindow::CheckChanged(ui::Control& control) {
    if (QWidget* widget = WidgetOf(control)) {
        MirrorCheck(control, widget);
    }
}

void DialogWindow::ListReset(ui::DropDownList& list) {
    if (QWidget* widget = WidgetOf(list)) {
        MirrorListContents(list, widget);
    }
}

void DialogWindow::ListInserted(ui::DropDownList& list, int32_t position) {
    if (QWidget* widget = WidgetOf(list)) {
        MirrorListInsert(list, widget, position);
    }
}

void DialogWindow::SelectionChanged(ui::DropDownList& list) {
    if (QWidget* widget = WidgetOf(list)) {
        MirrorSelection(list, widget);
    }
}

void DialogWindow::StateChanged(ui::Control& control) {
    if (QWidget* widget = WidgetOf(control)) {
        MirrorState(control, widget);
    }
}

void DialogWindow::AccessibilityChanged(ui::Control& control) {
    if (QWidget* widget = WidgetOf(control)) {
        MirrorAccessibility(control, widget);
    }
}

void DialogWindow::WindowTextChanged(ui::Dialog& dialog) {
    setWindowTitle(DisplayText(dialog.WindowText()));
}

void DialogWindow::IconChanged(ui::Dialog& dialog, ui::IconSize /*size*/) {
    setWindowIcon(ToWindowIcon(dialog.GetIcon(ui::IconSize::Big), dialog.GetIcon(ui::IconSize::Small)));
}

void DialogWindow::FocusChanged(ui::Dialog& /*dialog*/, ui::Control* control) {
    ShowFocus(control);
}

void DialogWindow::DialogEnded(ui::Dialog& /*dialog*/, int32_t result) {
    QDialog::done(result);
}

}  // namespace platform::ui::qt
