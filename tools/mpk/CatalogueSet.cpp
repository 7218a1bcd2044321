/*
 * Fills a CatalogueSet from a game folder, stopping at the first catalogue that is refused or
 * cannot be read, and lets commands skip the load when they got no folder.
 */
#include "tools/mpk/CatalogueSet.h"

#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

bool LoadCatalogues(const std::string& gameDir, CatalogueSet& catalogues, std::string& error) {
    // A failure leaves the files loaded before it in place, so after false the set may be partly
    // filled.
    for (catalogue::Catalogue* file :
         {&catalogues.mechFile, &catalogues.vehicleFile, &catalogues.pilotFile}) {
        const std::string path = catalogue::CataloguePath(file->kind(), gameDir, '/');
        // The catalogue reader would wait for ever on a named pipe.
        if (std::string refusal = RefusalOf(path); !refusal.empty()) {
            error = path + ": " + refusal;
            return false;
        }
        if (!file->Load(path)) {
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
