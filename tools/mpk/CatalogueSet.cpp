#include "tools/mpk/CatalogueSet.h"

#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error) {
    struct Entry {
        catalogue::Catalogue& catalogue;
        const char* file;
    };
    for (const Entry& entry :
         {Entry{catalogues.mechFile, "mech.dat"}, Entry{catalogues.vehicleFile, "vehicle.dat"},
          Entry{catalogues.pilotFile, "pilot.dat"}}) {
        std::string path = gameDir + "/data/ostrel/" + entry.file;
        // The catalogue reader would wait for ever on a named pipe.
        if (std::string refusal = RefusalOf(path); !refusal.empty()) {
            error = path + ": " + refusal;
            return false;
        }
        if (!entry.catalogue.Load(path)) {
            error = path + ": cannot read the catalogue";
            return false;
        }
    }
    return true;
}

bool LoadOptionalCatalogues(const std::optional<std::string>& gameDir, CatalogueSet& catalogues,
                            std::ostream& err) {
    std::string error;
    if (gameDir && !LoadCatalogues(*gameDir, catalogues, error)) {
        ReportError(err, error);
        return false;
    }
    return true;
}

}  // namespace mpk
