// Writes the editor's icon as PNG files for the desktop's icon theme, <directory>/<N>x<N>/tarsoq.png for
// every size N named on the command line (the build names the sizes it installs): 16 and 32 from the same
// pixel data the editor's windows show, the larger sizes drawn for their size (app/IconArtwork.h); and
// beside it the mission file type's document icon, application-x-velkora-mission.png
// (app/DocumentIconArtwork.h). Run by the build so that `cmake --install` has the images. Exits 1 when a
// file cannot be written.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/DocumentIconArtwork.h"
#include "app/IconArtwork.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/IconImages.h"

namespace app {

namespace {

QImage IconImage(int size) {
    const app::AppIconImages& icon = app::LoadAppIcon();
    if (size == icon.small.width) {
        return platform::ui::qt::ToImage(icon.small);
    }
    if (size == icon.large.width) {
        return platform::ui::qt::ToImage(icon.large);
    }
    return app::DrawLargeIcon(size);
}

bool WriteImage(const QImage& image, const QString& directory, const QString& name) {
    const QString sizeDirectory =
        QStringLiteral("%1/%2x%3").arg(directory).arg(image.width()).arg(image.height());
    return !image.isNull() && QDir().mkpath(sizeDirectory) &&
           image.save(sizeDirectory + QStringLiteral("/") + name + QStringLiteral(".png"), "PNG");
}

}  // namespace

}  // namespace app

using namespace app;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argc > 0 ? argv[0] : "tarsoq_icon_png");
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QImage image = IconImage(size);
        const QImage document = DrawMissionDocumentIcon(size);
        if (size <= 0 || image.width() != size || document.width() != size ||
            !WriteImage(image, directory, QStringLiteral("tarsoq")) ||
            !WriteImage(document, directory, QString::fromLatin1(kMissionDocumentIconName))) {
            std::fprintf(stderr, "%s: cannot write a %s-pixel icon image into %s\n", argv[0], argv[i],
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
