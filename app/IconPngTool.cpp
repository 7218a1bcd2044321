// Writes the editor's icon as PNG files for the desktop's icon theme, <directory>/<N>x<N>/tarsoq.png for
// every size N named on the command line (the build names the sizes it installs): 16 and 32 from the same
// pixel data the editor's windows show, the larger sizes drawn for their size (app/IconArtwork.h). Run by the
// build so that `cmake --install` has the images. Exits 1 when a file cannot be written.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/IconArtwork.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/IconImages.h"

namespace {

QImage IconImage(int size) {
    const app::AppIconImages& icon = app::LoadAppIcon();
    if (size == icon.small.width) {
        return ui::qt::ToImage(icon.small);
    }
    if (size == icon.large.width) {
        return ui::qt::ToImage(icon.large);
    }
    return app::DrawLargeIcon(size);
}

bool WriteImage(const QImage& image, const QString& directory) {
    const QString sizeDirectory =
        QStringLiteral("%1/%2x%3").arg(directory).arg(image.width()).arg(image.height());
    return !image.isNull() && QDir().mkpath(sizeDirectory) &&
           image.save(sizeDirectory + QStringLiteral("/tarsoq.png"), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argc > 0 ? argv[0] : "tarsoq_icon_png");
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QImage image = IconImage(size);
        if (size <= 0 || image.width() != size || !WriteImage(image, directory)) {
            std::fprintf(stderr, "%s: cannot write a %s-pixel icon image into %s\n", argv[0], argv[i],
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
