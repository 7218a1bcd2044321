// Writes the editor's icon as a Windows icon file (the icon 128 that tarsoq.exe carries, app/tarsoq.ico):
// 16 and 32 pixels from the same pixel data the editor's windows show, 48 and 256 drawn for their size
// (app/IconArtwork.h); the three small ones as 32-bit images with their mask, the largest compressed as
// PNG, as Explorer reads it. The Windows build takes the file from the repository, where no program of
// its own can run while it builds; the Linux build's test checks that the file is what this tool writes.
// Usage: tarsoq_icon_ico FILE. Exits 1 when the file cannot be written.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

#include "app/IconArtwork.h"
#include "app/tarsoqResources.h"
#include "platform/ui/qt/IconImages.h"

namespace {

void PutU16(QByteArray& out, uint32_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// An icon image as the icon file keeps it: a bitmap header of twice the height (colour and mask), the
// colour rows bottom-up in B, G, R, A, then the mask rows bottom-up, one bit per pixel, set where the
// pixel is transparent, each row padded to 32 bits.
QByteArray BitmapImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(size));
    PutU32(out, static_cast<uint32_t>(2 * size));
    PutU16(out, 1);   // planes
    PutU16(out, 32);  // bits per pixel
    PutU32(out, 0);   // no compression
    PutU32(out, static_cast<uint32_t>(size * size * 4 + maskStride * size));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            PutU32(out, image.pixel(x, y));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

QByteArray PngImage(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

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

QByteArray IconFile() {
    std::vector<std::pair<int, QByteArray>> images;
    for (int size : {16, 32, 48}) {
        images.emplace_back(size, BitmapImage(IconImage(size)));
    }
    images.emplace_back(256, PngImage(IconImage(256)));

    QByteArray out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // an icon, not a cursor
    PutU16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const auto& [size, data] : images) {
        out.append(static_cast<char>(size == 256 ? 0 : size));  // 0 stands for 256
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        PutU16(out, 1);
        PutU16(out, 32);
        PutU32(out, static_cast<uint32_t>(data.size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(data.size());
    }
    for (const auto& image : images) {
        out.append(image.second);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarsoq_icon_ico FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = IconFile();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "tarsoq_icon_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
