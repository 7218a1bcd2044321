#include "platform/ui/win32/AccessibleNames.h"

#include <initguid.h>  // the property and class ids of oleacc.h are defined here, not imported

#include <oleacc.h>

#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

// The property services, made once per thread that annotates (the window's thread is the dialog's).
IAccPropServices* PropertyServices() {
    thread_local IAccPropServices* services = [] {
        // S_FALSE: this thread's apartment is there already (the file dialogs make one too).
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        if (FAILED(com) && com != RPC_E_CHANGED_MODE) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    return services;
}

bool Annotate(IAccPropServices* services, HWND window, const MSAAPROPID& property, std::string_view text) {
    if (text.empty()) {
        MSAAPROPID properties[] = {property};
        return SUCCEEDED(
            services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 1));
    }
    const std::wstring wide = DisplayText(text);
    return SUCCEEDED(services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                              property, wide.c_str()));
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
    IAccPropServices* services = PropertyServices();
    if (services == nullptr || window == nullptr) {
        return false;
    }
    const bool named = Annotate(services, window, PROPID_ACC_NAME, name);
    const bool described = Annotate(services, window, PROPID_ACC_DESCRIPTION, description);
    return named && described;
}

AccessibleTexts ReadAccessibleTexts(HWND window) {
    AccessibleTexts texts;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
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
