#include "platform/ui/win32/AccessibleNames.h"

#include <initguid.h>  // the property and class ids of oleacc.h are defined here, not imported

#include <commctrl.h>
#include <oleacc.h>

#include <memory>

#include "platform/ui/win32/NamedAccessible.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

// The one subclass of this file on a window (the id tells it from the tool tips' on the same window).
constexpr UINT_PTR kAnsweringSubclass = 0x41434E4D;
constexpr char kWordsProperty[] = "tarsoq.accessible";

// What the subclass holds for its window: the words it answers, shared with the objects it handed out.
struct WindowWords {
    std::shared_ptr<AccessibleWords> words = std::make_shared<AccessibleWords>();
};

// COM on the window's thread: handing an object out (LresultFromObject) and taking one (ObjectFromLresult)
// marshal it. Made once per thread that names or reads controls; S_FALSE or RPC_E_CHANGED_MODE mean that
// the thread has its apartment already (the file dialogs make one too).
bool HasApartment() {
    thread_local const bool entered = [] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return SUCCEEDED(com) || com == RPC_E_CHANGED_MODE;
    }();
    return entered;
}

// The property services, made once per thread that annotates.
IAccPropServices* PropertyServices() {
    thread_local IAccPropServices* services = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    return services;
}

// The annotation of one text; where the system's services take none (Wine's are stubs) the window's own
// answer still holds, so the outcome is not asked for.
void Annotate(HWND window, const MSAAPROPID& property, const std::wstring& text) {
    IAccPropServices* services = PropertyServices();
    if (services == nullptr) {
        return;
    }
    if (text.empty()) {
        MSAAPROPID properties[] = {property};
        services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 1);
    } else {
        services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                 text.c_str());
    }
}

bool AsksForClientObject(LPARAM objectId) {
    // The id comes as a DWORD widened to LPARAM: compared as one, OBJID_CLIENT is negative.
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == OBJID_CLIENT;
}

LRESULT CALLBACK AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data) {
    auto* held = reinterpret_cast<WindowWords*>(data);
    if (message == WM_GETOBJECT && AsksForClientObject(lParam) &&
        (!held->words->name.empty() || !held->words->description.empty())) {
        if (IAccessible* object = MakeNamedAccessible(window, held->words)) {
            const LRESULT handed = LresultFromObject(IID_IAccessible, wParam, object);
            object->Release();  // the reference the caller takes is the one LresultFromObject holds
            if (handed > 0) {
                return handed;
            }
        }
        // Otherwise the system answers with its standard object, as without a name.
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &AnsweringProcedure, id);
        RemovePropA(window, kWordsProperty);
        delete held;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// The words `window` answers, its subclass installed on the first call; nullptr when it cannot be. The
// window keeps them in a property as well, to tell a later call that the subclass is there (mingw-w64's
// import library of the common controls has no GetWindowSubclass to ask).
AccessibleWords* WordsOf(HWND window) {
    if (auto* held = static_cast<WindowWords*>(GetPropA(window, kWordsProperty))) {
        return held->words.get();
    }
    auto held = std::make_unique<WindowWords>();
    if (!SetPropA(window, kWordsProperty, held.get())) {
        return nullptr;
    }
    if (!SetWindowSubclass(window, &AnsweringProcedure, kAnsweringSubclass,
                           reinterpret_cast<DWORD_PTR>(held.get()))) {
        RemovePropA(window, kWordsProperty);
        return nullptr;
    }
    return held.release()->words.get();
}

std::string Utf8Of(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    const int length = static_cast<int>(SysStringLen(text));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
    }
    SysFreeString(text);
    return utf8;
}

}  // namespace

bool AnnotateAccessibleTexts(HWND window, std::string_view name, std::string_view description) {
    if (window == nullptr || !IsWindow(window) || !HasApartment()) {
        return false;
    }
    AccessibleWords* words = WordsOf(window);
    if (words == nullptr) {
        return false;
    }
    const std::wstring newName = DisplayText(name);
    const std::wstring newDescription = DisplayText(description);
    const bool renamed = newName != words->name;
    const bool redescribed = newDescription != words->description;
    words->name = newName;
    words->description = newDescription;
    Annotate(window, PROPID_ACC_NAME, newName);
    Annotate(window, PROPID_ACC_DESCRIPTION, newDescription);
    // A reader that follows the control hears of the change without asking again.
    if (renamed) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
    if (redescribed) {
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
    return true;
}

AccessibleTexts ReadAccessibleTexts(HWND window) {
    AccessibleTexts texts;
    IAccessible* object = nullptr;
    if (!HasApartment() ||
        FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return texts;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name))) {
        texts.name = Utf8Of(name);
    }
    BSTR description = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &description))) {
        texts.description = Utf8Of(description);
    }
    object->Release();
    return texts;
}

}  // namespace platform::ui::win32
