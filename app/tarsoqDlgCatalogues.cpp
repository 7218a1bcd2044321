// Loading and releasing the three catalogues, and filling a list from one.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/tarsoqDlg.h"
#include "mission/CheckOrExit.h"
#include "platform/files/FileServices.h"
#include "platform/files/NativePathString.h"
#include "platform/text/Utf8Text.h"

namespace app {
namespace {

// The bytes of a catalogue file through the file services (which resolve its backslashes and letter case),
// or none when it cannot be read. Catalogues are small; a file beyond 16 MiB is not looked at.
std::optional<std::string> ReadCatalogueBytes(const char* path) {
    platform::files::FileServices& files = platform::files::Files();
    const platform::files::FileHandle handle = files.CreateFile(
        path, platform::files::FileAccess::Read, platform::files::FileDisposition::OpenExisting);
    if (handle == platform::files::InvalidFileHandle) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    uint32_t got = 0;
    bool complete = true;
    while (true) {
        if (!files.ReadFile(handle, buffer, sizeof buffer, &got)) {
            complete = false;
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
        if (bytes.size() > (16u << 20)) {
            complete = false;
            break;
        }
    }
    (void)files.CloseHandle(handle);  // read only: nothing is lost if closing fails
    return complete ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

}  // namespace

void MissionUtilityDialog::WarnMissingCatalogue(const char* path) const {
    // The editor still starts with empty lists; the line says which file and where to look instead.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '\\', '/');  // as this system writes a path
    const std::string line = mission::ProgramName() + ": catalogue " + shown + " cannot be read in " +
                             (error ? std::string(".") : platform::files::NativePathString(folder)) +
                             "; its lists stay empty (choose the game folder with Ctrl+G in the editor, or "
                             "with --game DIR)\n";
    std::fputs(line.c_str(), stderr);
}

void MissionUtilityDialog::LoadMechCatalogue() {
    FindCatalogueEncoding(catalogue::CatalogueKind::Mech);
    if (!mechCatalogue.Load(catalogue::CataloguePath(catalogue::CatalogueKind::Mech))) {
        WarnMissingCatalogue(catalogue::CataloguePath(catalogue::CatalogueKind::Mech).c_str());
    }
}

void MissionUtilityDialog::LoadVehicleCatalogue() {
    FindCatalogueEncoding(catalogue::CatalogueKind::Vehicle);
    if (!vehicleCatalogue.Load(catalogue::CataloguePath(catalogue::CatalogueKind::Vehicle))) {
        WarnMissingCatalogue(catalogue::CataloguePath(catalogue::CatalogueKind::Vehicle).c_str());
    }
}

void MissionUtilityDialog::LoadPilotCatalogue() {
    FindCatalogueEncoding(catalogue::CatalogueKind::Pilot);
    // A file that cannot be opened leaves the pilot lists as they were: empty at start-up.
    if (!pilotCatalogue.Load(catalogue::CataloguePath(catalogue::CatalogueKind::Pilot))) {
        WarnMissingCatalogue(catalogue::CataloguePath(catalogue::CatalogueKind::Pilot).c_str());
        return;
    }
    FillPilotLists();
}

void MissionUtilityDialog::LoadCatalogues() {
    LoadMechCatalogue();
    LoadVehicleCatalogue();
    LoadPilotCatalogue();
}

void MissionUtilityDialog::FillPilotLists() {
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        FillList(PilotList(slot), pilotCatalogue);
    }
}

void MissionUtilityDialog::FreeMechCatalogue() {
    mechCatalogue.Free();
}

void MissionUtilityDialog::FreeVehicleCatalogue() {
    vehicleCatalogue.Free();
}

void MissionUtilityDialog::FreePilotCatalogue() {
    pilotCatalogue.Free();
}

void MissionUtilityDialog::FillList(platform::ui::DropDownList& list,
                                    const catalogue::Catalogue& catalogue) const {
    // The names were sorted once when the catalogue was read; the list shares them without a copy or a
    // check of their order.
    list.SetTextEncoding(EncodingOf(catalogue));
    list.SetSortedContents(catalogue.sharedListNames());
}

platform::ui::TextEncoding MissionUtilityDialog::EncodingOf(const catalogue::Catalogue& catalogue) const {
    if (&catalogue == &mechCatalogue) {
        return catalogueEncodings_[0];
    }
    if (&catalogue == &vehicleCatalogue) {
        return catalogueEncodings_[1];
    }
    return &catalogue == &pilotCatalogue ? catalogueEncodings_[2] : platform::ui::TextEncoding::SingleByte;
}

void MissionUtilityDialog::FindCatalogueEncoding(catalogue::CatalogueKind kind) {
    const std::size_t index = kind == catalogue::CatalogueKind::Mech      ? 0
                              : kind == catalogue::CatalogueKind::Vehicle ? 1
                                                                          : 2;
    // Only what is shown depends on it: the names, their order and every byte Save writes stay the file's.
    const std::optional<std::string> bytes = ReadCatalogueBytes(catalogue::CataloguePath(kind).c_str());
    catalogueEncodings_[index] = bytes && platform::text::IsNonAsciiUtf8(*bytes)
                                     ? platform::ui::TextEncoding::Utf8
                                     : platform::ui::TextEncoding::SingleByte;
}

}  // namespace app
