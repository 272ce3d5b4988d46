#pragma once

// A CoilSnake project folder written by a test: both fonts from one sheet
// (an indexed picture in the real sheets' layout, drawn by the test), their
// widths, a window table whose window 01 is the US game's 19 x 8 tiles, and
// name tables with no names.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace hexmonger::testkit {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/** Every glyph `width` pixels wide but the space (glyph 0), `spaceWidth`. */
inline void WriteFixtureProject(const QString& folder, const QImage& sheet, int width,
                                int spaceWidth) {
    QDir(folder).mkpath(QStringLiteral("Fonts"));
    QByteArray widths;
    for (int i = 0; i < 128; ++i) {
        widths += QByteArray::number(i) + ": " + QByteArray::number(i == 0 ? spaceWidth : width) +
                  "\n";
    }
    for (const char* n : {"0", "1"}) {
        QVERIFY(sheet.save(folder + QStringLiteral("/Fonts/%1.png").arg(n)));
        WriteFile(folder + QStringLiteral("/Fonts/%1_widths.yml").arg(n), widths);
    }
    WriteFile(folder + QStringLiteral("/window_configuration_table.yml"),
              "1:\n  X Offset: 12\n  Y Offset: 1\n  Width: 19\n  Height: 8\n");
    for (const char* table : {"item_configuration_table", "psi_teleport_dest_table",
                              "enemy_configuration_table"}) {
        WriteFile(folder + QStringLiteral("/%1.yml").arg(table), "0:\n  Name: ''\n");
    }
}

}  // namespace hexmonger::testkit
