#include "platform/ui/win32/NativeTemplate.h"

#include <cstring>
#include <string>

#include "platform/ui/win32/ControlWindows.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

// Writes the template's fields as 16-bit words, little-endian as the dialog manager reads them.
class TemplateWriter {
  public:
    void Word(uint32_t value) { words_.push_back(static_cast<WORD>(value)); }
    void Dword(uint32_t value) {
        Word(value & 0xFFFFu);
        Word(value >> 16);
    }
    void Short(int32_t value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
    // A zero-terminated UTF-16 string.
    void Text(const std::wstring& text) {
        for (wchar_t c : text) {
            Word(static_cast<uint16_t>(c));
        }
        Word(0);
    }
    // Items start on a DWORD boundary.
    void AlignToDword() {
        if (words_.size() % 2 != 0) {
            Word(0);
        }
    }
    const std::vector<WORD>& Words() const { return words_; }

  private:
    std::vector<WORD> words_;
};

void WriteItem(TemplateWriter& out, const ControlTemplate& control) {
    out.AlignToDword();
    out.Dword(0);  // help id
    out.Dword(NativeControlExStyle(control));
    out.Dword(NativeControlStyle(control));
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.width);
    out.Short(NativeTemplateHeight(control));
    // Static controls the program never addresses carry -1, as the dialog manager knows them.
    out.Dword(static_cast<uint32_t>(control.id));
    out.Word(0xFFFF);
    out.Word(NativeClassAtom(control.kind));
    // An icon control gets its image once it exists (DialogWindow.cpp).
    out.Text(control.kind == ControlKind::Icon        ? std::wstring()
             : control.kind == ControlKind::TextField ? WideText(control.caption)
                                                      : DisplayText(control.caption));
    out.Word(0);  // no creation data
}

}  // namespace

DWORD NativeWindowStyle(const DialogTemplate& source) {
    // Shown once the init hook has run; centred on the screen, or over the window that opened it.
    DWORD style = DS_SHELLFONT | DS_CENTER | DS_3DLOOK;
    if (source.Has(WindowStyle::Popup)) {
        style |= WS_POPUP;
    }
    if (source.Has(WindowStyle::Caption)) {
        style |= WS_CAPTION;
    }
    if (source.Has(WindowStyle::SystemMenu)) {
        style |= WS_SYSMENU;
    }
    if (source.Has(WindowStyle::ModalFrame)) {
        style |= DS_MODALFRAME;
    }
    if (source.Has(WindowStyle::MinimizeBox)) {
        style |= WS_MINIMIZEBOX;
    }
    if (source.Has(WindowStyle::MaximizeBox)) {
        style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD NativeWindowExStyle(const DialogTemplate& source) {
    DWORD style = WS_EX_CONTROLPARENT;
    if (source.Has(WindowStyle::AppWindow)) {
        style |= WS_EX_APPWINDOW;
    }
    if (source.Has(WindowStyle::AcceptFiles)) {
        style |= WS_EX_ACCEPTFILES;
    }
    return style;
}

NativeTemplate::NativeTemplate(const DialogTemplate& source) : NativeTemplate(source, source.pointSize) {}

NativeTemplate::NativeTemplate(const DialogTemplate& source, int32_t pointSize) {
    TemplateWriter out;
    out.Word(1);       // version of the extended template
    out.Word(0xFFFF);  // its signature
    out.Dword(0);      // help id
    out.Dword(NativeWindowExStyle(source));
    out.Dword(NativeWindowStyle(source));
    out.Word(static_cast<uint32_t>(source.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(source.width);
    out.Short(source.height);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog manager's own window class
    out.Text(DisplayText(source.caption));
    out.Word(static_cast<uint32_t>(pointSize > 0 ? pointSize : 8));
    out.Word(FW_NORMAL);
    out.Word(DEFAULT_CHARSET << 8);  // italic 0, then the character set
    out.Text(kDialogFontFace);
    for (const ControlTemplate& control : source.controls) {
        WriteItem(out, control);
    }
    out.AlignToDword();
    words_ = out.Words().size();
    storage_.assign(words_ / 2, 0);
    std::memcpy(storage_.data(), out.Words().data(), words_ * sizeof(WORD));
}

}  // namespace platform::ui::win32
