#pragma once

// The editor's application object and its About box.

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"

namespace app {

// The process's one application object. Its name (the executable's file name without directory and
// extension) captions the editor's questions.
class MissionUtilityApp : public ui::Application {
  public:
    using ui::Application::Application;

    // Constructs the mission editor and runs it modally through the services; its result is not used.
    // Returns false: the application ends when the editor is closed, with no message loop of its own.
    bool InitInstance();
};

// The About box (template 100): an icon, three texts and "OK". It has no behaviour beyond closing.
class AboutDialog : public ui::Dialog {
  public:
    AboutDialog();
};

}  // namespace app
