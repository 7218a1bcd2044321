// The Help command (F1, the system menu): a window with the keys, the game folder, where missions and
// catalogues live and what Check reports. About keeps its button and its system-menu item.

#include "app/TextDialog.h"
#include "app/tarsoqDlg.h"

namespace app {

// Returns a pointer to a string literal, so the text lasts as long as the program and the caller
// must not free it. The text is kept by hand and nothing ties it to the code it describes: the Alt
// keys repeat the & mnemonics of the labels in MissionEditorTemplate (M&ap File gives Alt+A), and
// the eight recent missions are written out instead of taken from RecentMissions::kMaxMissions.
// Change both sides together.
const char* MissionUtilityDialog::HelpText() {
    // The compiler joins these pieces into one literal. Only \n ends a line, so a piece without it
    // runs on into the next and needs its own space before the closing quote. The backslashes of
    // the Windows path are doubled because a single one before the t of tarsoq would become a tab.
    return "KEYS\n"
           "Tab, Shift+Tab  go from field to field; the four type buttons of a slot are one stop\n"
           "Left, Right, Up, Down  on a type button: choose A, W, J or V\n"
           "Alt+M, Alt+A, Alt+P, Alt+N, Alt+R  Mission File, Map File, Purchase File, Mission Name, RP's\n"
           "Ctrl+N  New        Ctrl+O  Open        Ctrl+S  Save        Ctrl+Shift+S  Save As\n"
           "Ctrl+Z  Undo       Ctrl+Shift+Z  Redo\n"
           "Ctrl+D  Details: the long map name and the description\n"
           "Ctrl+G  Game Folder\n"
           "F7  Check          F1  this help        Escape  Exit\n"
           "Alt+Space, or a right click beside the controls: the window menu, with About, Game Folder, "
           "Details, Check, Help and the recent missions\n"
           "\n"
           "THE GAME FOLDER\n"
           "The game folder holds the catalogues the unit and pilot lists are filled from. It is the folder "
           "given with --game; else, for a mission file named on the command line, the nearest folder above "
           "it that holds the catalogues (without a file: the folder the editor was started in, when it "
           "holds them); else the folder last used, when it still holds them (remembered in "
           "~/.config/tarsoq/settings, on Windows in %APPDATA%\\tarsoq\\settings); else the folder the "
           "editor was started in. The status line names it; Game Folder (Ctrl+G) chooses another.\n"
           "\n"
           "WHERE THINGS LIVE\n"
           "Catalogues: data/ostrel/mech.dat, vehicle.dat and pilot.dat in the game folder.\n"
           "Missions: .mpk files; Open and Save As start in data/savegame in the game folder. The last eight "
           "missions opened or saved are in the window menu.\n"
           "A mission file stores each slot's unit and pilot as positions in the sorted lists, so the same "
           "catalogues must be at hand whenever it is edited.\n"
           "\n"
           "WHAT CHECK REPORTS\n"
           "Check looks at the mission as it stands, slot by slot, with the same checks as "
           "`mpk verify --catalogues`:\n"
           "- a type that is none of A, W, J and V;\n"
           "- a unit or pilot position beyond the end of its catalogue's list;\n"
           "- a pilot in a vehicle slot;\n"
           "- a stored profile that is missing or differs from what the catalogues give for the slot's "
           "position: the file was saved with other catalogues, or none, so its slots may now show other "
           "units and pilots than it was made with.\n"
           "Save writes every profile afresh from the catalogues at hand.\n";
}

// Leaves the slot table, the unsaved mark and the undo history alone, so reading the help never
// counts as an edit.
void MissionUtilityDialog::OnHelp() {
    // A local object, built anew for each call and destroyed when OnHelp returns, so nothing may
    // keep a reference to it after the modal run.
    TextDialog help("Help", "Multiplayer Mission Utility: keys, folders and checks", HelpText());
    Services().RunModal(help);
}

}  // namespace app
