/*
 * Measures list texts in the combo's own font to decide how wide the open list must be and whether
 * the closed field cuts its text off. Both public functions convert the list's bytes through
 * ListText before measuring. The device context is held by a TextMeasure for the length of the
 * measurement only, and nothing is kept between calls.
 */
#include "platform/ui/win32/DropDownCombo.h"

#include <algorithm>

#include "platform/ui/DropDownList.h"
#include "platform/ui/Ids.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

// Measures texts in the font the control shows them in.
class TextMeasure {
  public:
    explicit TextMeasure(HWND window) : window_(window), dc_(GetDC(window)) {
        // A null answer means the control draws in the system font, which a fresh device context
        // already has; nothing is selected then, and the destructor has nothing to put back.
        auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
        old_ = font != nullptr ? SelectObject(dc_, font) : nullptr;
    }
    ~TextMeasure() {
        if (old_ != nullptr) {
            SelectObject(dc_, old_);
        }
        ReleaseDC(window_, dc_);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int Width(const std::wstring& text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

  private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

// The room the closed field gives its text: the client width less the drop button and the margins.
int FieldTextRoom(HWND combo) {
    RECT client{};
    GetClientRect(combo, &client);
    const int margins = 2 * GetSystemMetrics(SM_CXEDGE) + 4;
    return client.right - client.left - GetSystemMetrics(SM_CXVSCROLL) - margins;
}

}  // namespace

void WidenOpenList(HWND combo, const ui::DropDownList& list) {
    TextMeasure measure(combo);
    int widest = 0;
    for (const std::string& text : list.Texts()) {
        widest = std::max(widest, measure.Width(ListText(text, list.Encoding())));
    }
    RECT field{};
    GetWindowRect(combo, &field);
    const int scrollBar = list.Count() > 0 ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // With a widest text of 150, a scroll bar of 17 and an edge of 2, this is 150 + 17 + 4 + 8 =
    // 179; a field 200 wide still gets 200.
    const int wanted = widest + scrollBar + 2 * GetSystemMetrics(SM_CXEDGE) + 8;
    SendMessageA(combo, CB_SETDROPPEDWIDTH,
                 static_cast<WPARAM>(std::max<LONG>(wanted, field.right - field.left)), 0);
}

std::wstring CutNameTip(HWND combo, const ui::DropDownList& list) {
    const int32_t selection = list.GetCurSel();
    if (selection == ui::ListError) {
        return {};
    }
    const std::wstring shown = ListText(list.Text(selection), list.Encoding());
    // A text exactly as wide as the room counts as fitting.
    if (shown.empty() || TextMeasure(combo).Width(shown) <= FieldTextRoom(combo)) {
        return {};
    }
    return shown;
}

}  // namespace platform::ui::win32
