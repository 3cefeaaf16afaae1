/*
 * Checks the rules behind the picture slots of the animal and receipt pages. These cover the image
 * quality chosen from a picked file's size, which stored names a slot accepts, and which stored
 * names a slot change leaves behind. They also cover how a picked file is compressed or copied
 * into the pictures folder under a fresh GUID name. The file tests write real images into one
 * temporary folder, compress or copy them into a second, and read the results back, so format,
 * pixel size and bytes are all checked. In every case the picked file must stay where it was.
 */
#include "support/testenv.h"

#include "pages/common/picturefiles.h"
#include "pages/common/pictureslotrules.h"

#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A lowercase GUID in its 8-4-4-4-12 groups, followed by one of the stored extensions; a PDF may
// end in either case.
const QRegularExpression kGuidName(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.(jpg|png|pdf|PDF)$"_s);

// A plain 80 by 40 image, small enough to keep its size when compressed.
QImage sample()
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(QColor(0x39, 0xC9, 0xBB));
    return image;
}
} // namespace

class TestPictureSlotRules : public QObject
{
    Q_OBJECT

private slots:
    void animalQuality_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("quality");
        // For animal pictures, larger files get lower quality: 3,000,000 bytes gives 50 and
        // 1,000,000 gives 70, while 300,000 and below stay at 100.
        QTest::newRow("3,000,000") << qint64(3000000) << 50;
        QTest::newRow("1,000,000") << qint64(1000000) << 70;
        QTest::newRow("600,000") << qint64(600000) << 90;
        QTest::newRow("300,000") << qint64(300000) << 100;
        QTest::newRow("2,500,000: k 2500, q 12") << qint64(2500000) << 52;
        // The row name says the rule must not divide by zero for a file this small; it gets full
        // quality.
        QTest::newRow("400: no division by zero") << qint64(400) << 100;
    }
    void animalQuality()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, quality);
        QCOMPARE(pictureQuality(bytes, kAnimalPictureOffset), quality);
    }

    void receiptQuality_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("slot1");
        QTest::addColumn<int>("slot2");
        // Each receipt offset gives a higher quality than the animal one. At 2,500,000 bytes the
        // animal rule gives 52, slot 1 gives 72 and slot 2 gives 62. Both receipt slots reach 100
        // from 600,000 bytes down.
        QTest::newRow("2,500,000") << qint64(2500000) << 72 << 62;
        QTest::newRow("1,000,000") << qint64(1000000) << 90 << 80;
        QTest::newRow("600,000") << qint64(600000) << 100 << 100;
        QTest::newRow("1,500") << qint64(1500) << 100 << 100;
        QTest::newRow("under 500 bytes") << qint64(499) << 100 << 100;
    }
    void receiptQuality()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, slot1);
        QFETCH(int, slot2);
        QCOMPARE(pictureQuality(bytes, kReceiptOffsets[0]), slot1);
        QCOMPARE(pictureQuality(bytes, kReceiptOffsets[1]), slot2);
    }

    void storedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("animal");
        QTest::addColumn<bool>("receipt");
        // Only a bare file name is accepted: a folder part, a backslash or a Windows device name
        // is refused for both slots, and a PDF is accepted only where the receipt flag is true.
        QTest::newRow("guid jpg") << u"0b0c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.jpg"_s << true << true;
        QTest::newRow("png in capitals") << u"A.PNG"_s << true << true;
        QTest::newRow("pdf: receipts only") << u"facture.pdf"_s << false << true;
        QTest::newRow("a folder") << u"demo/depense-51-1.jpg"_s << false << false;
        QTest::newRow("climbing out") << u"../../.bashrc.jpg"_s << false << false;
        QTest::newRow("a backslash") << u"..\\x.jpg"_s << false << false;
        QTest::newRow("no picture extension") << u"notes.txt"_s << false << false;
        QTest::newRow("a device name") << u"CON.jpg"_s << false << false;
    }
    void storedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, animal);
        QFETCH(bool, receipt);
        QCOMPARE(isStoredPictureName(name, false), animal);
        QCOMPARE(isStoredPictureName(name, true), receipt);
    }

    void replacedNames_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("replaced");
        // A stored name is listed when its slot now holds another file or none. It is not listed
        // when the path names the same file, as /f/a.jpg does for a.jpg, and an empty stored name
        // is never listed.
        QTest::newRow("unchanged") << QStringList{u"a.jpg"_s, u"b.png"_s}
                                   << QStringList{u"/f/a.jpg"_s, u"/f/b.png"_s} << QStringList{};
        QTest::newRow("slot 1 replaced") << QStringList{u"a.jpg"_s, u"b.png"_s}
                                         << QStringList{u"/f/n.jpg"_s, u"/f/b.png"_s} << QStringList{u"a.jpg"_s};
        QTest::newRow("slot 2 removed") << QStringList{u"a.jpg"_s, u"b.png"_s} << QStringList{u"/f/a.jpg"_s, u""_s}
                                        << QStringList{u"b.png"_s};
        QTest::newRow("nothing stored") << QStringList{u""_s, u""_s} << QStringList{u"/f/n.jpg"_s, u""_s}
                                        << QStringList{};
    }
    void replacedNames()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, replaced);
        QCOMPARE(replacedPictureNames(stored[0], stored[1], paths[0], paths[1]), replaced);
    }

    void guidNames()
    {
        QVERIFY(kGuidName.match(newPictureName(u".jpg"_s)).hasMatch());
        // Two calls with the same extension must give different names, so a new picture never
        // takes another's name.
        QVERIFY(newPictureName(u".png"_s) != newPictureName(u".png"_s));
    }

    // A JPEG named ".JPEG" comes out as GUID + ".jpg", a PNG as a PNG.
    void compression_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("written");
        // A JPEG always comes out with a lowercase .jpg extension, whatever the picked name said.
        QTest::newRow("photo.JPEG") << u"photo.JPEG"_s << QByteArray("jpeg") << u".jpg"_s << QByteArray("jpeg");
        QTest::newRow("photo.jpg") << u"photo.jpg"_s << QByteArray("jpeg") << u".jpg"_s << QByteArray("jpeg");
        QTest::newRow("scan.PNG") << u"scan.PNG"_s << QByteArray("png") << u".png"_s << QByteArray("png");
        QTest::newRow("a GIF") << u"anim.gif"_s << QByteArray("gif") << u""_s << QByteArray();
        // The content decides, not the name: a GIF renamed .jpg is refused like any GIF. An empty
        // extension column means no output file is expected.
        QTest::newRow("a GIF renamed .jpg") << u"faux.jpg"_s << QByteArray("gif") << u""_s << QByteArray();
        QTest::newRow("not a picture") << u"vide.png"_s << QByteArray() << u""_s << QByteArray();
    }
    void compression()
    {
        QFETCH(QString, picked);
        QFETCH(QByteArray, format);
        QFETCH(QString, extension);
        QFETCH(QByteArray, written);
        QTemporaryDir source;
        QTemporaryDir folder;
        const QString path = source.filePath(picked);
        // Rows without a writable format get hand-written bytes; the empty-format row writes bytes
        // that are no image at all.
        if (format.isEmpty() || format == "gif") {
            // No GIF writer: a few bytes of a GIF header do for a refusal.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(format.isEmpty() ? QByteArray("rien") : QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
        } else {
            QVERIFY(sample().save(path, format.constData()));
        }
        const QString out = compressPictureInto(path, folder.path(), 70);
        // On refusal the result is empty, and nothing may be left in the target folder.
        if (extension.isEmpty()) {
            QCOMPARE(out, QString());
            QVERIFY(QDir(folder.path()).isEmpty());
            return;
        }
        // The output lies directly in the target folder, keeps the 80 by 40 size, and the source
        // file stays in place.
        QCOMPARE(QFileInfo(out).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        QVERIFY(out.endsWith(extension));
        QVERIFY(kGuidName.match(QFileInfo(out).fileName()).hasMatch());
        QImageReader reader(out);
        QCOMPARE(reader.format(), written);
        QCOMPARE(reader.read().size(), QSize(80, 40));
        QVERIFY(QFileInfo::exists(path));
    }

    void largePicturesShrink()
    {
        QTemporaryDir source;
        QTemporaryDir folder;
        QImage big(4000, 1000, QImage::Format_RGB32);
        big.fill(Qt::white);
        QVERIFY(big.save(source.filePath(u"grand.jpg"_s)));
        const QString out = compressPictureInto(source.filePath(u"grand.jpg"_s), folder.path(), 50);
        // Width is capped at 1920 with the aspect kept: 4000 by 1000 scales by 0.48 to 1920 by
        // 480.
        QCOMPARE(QImageReader(out).size(), QSize(1920, 480));
    }

    // A compressed picture is never larger than the one picked: a PNG at
    // full compression, a JPEG at the picture's quality, or else the picked
    // bytes themselves.
    void compressionNeverGrowsAPicture_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("savedQuality"); // of the picked file; -1: the writer's default
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("quality");      // asked of the compression
        QTest::addColumn<int>("keepsItsBytes"); // -1: either
        // For PNG, Qt reads quality 100 as no compression and 0 as the strongest. So the first row
        // must be rewritten smaller, and the third must be kept byte for byte.
        QTest::newRow("a PNG stored uncompressed") << u"scan.png"_s << 100 << QSize(400, 300) << 100 << 0;
        QTest::newRow("a PNG as usually saved") << u"capture.png"_s << -1 << QSize(400, 300) << 100 << -1;
        QTest::newRow("a PNG already squeezed") << u"tight.png"_s << 0 << QSize(400, 300) << 100 << 1;
        // A JPEG saved at 20 would grow if re-encoded at 100, so its bytes are kept. The 3000 by
        // 2000 one is scaled down to 1920 wide and so must differ.
        QTest::newRow("a JPEG saved coarser than asked") << u"photo.jpg"_s << 20 << QSize(400, 300) << 100 << 1;
        QTest::newRow("a large JPEG shrinks") << u"grand.jpg"_s << 95 << QSize(3000, 2000) << 60 << 0;
    }
    void compressionNeverGrowsAPicture()
    {
        QFETCH(QString, picked);
        QFETCH(int, savedQuality);
        QFETCH(QSize, size);
        QFETCH(int, quality);
        QFETCH(int, keepsItsBytes);
        QTemporaryDir source;
        QTemporaryDir folder;
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x39, 0xC9, 0xBB));
        // Coloured pixels scattered every 7 rows and 13 columns give the encoders detail to work
        // on, so a file's size depends on how it was saved.
        for (int y = 0; y < size.height(); y += 7) {
            for (int x = (y * 3) % 11; x < size.width(); x += 13)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
        const QString path = source.filePath(picked);
        QVERIFY(image.save(path, nullptr, savedQuality));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray pickedBytes = original.readAll();

        const QString out = compressPictureInto(path, folder.path(), quality);
        QVERIFY(!out.isEmpty());
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY2(bytes.size() <= pickedBytes.size(),
                 qPrintable(QStringLiteral("%1 bytes from %2").arg(bytes.size()).arg(pickedBytes.size())));
        // A value of 1 demands a byte-for-byte copy, 0 demands a new encoding, and -1 checks only
        // the size bound.
        if (keepsItsBytes >= 0)
            QCOMPARE(bytes == pickedBytes, keepsItsBytes == 1);
        // Whichever route was taken, the output must still decode as an image.
        QVERIFY(!QImageReader(out).read().isNull());
    }

    void pdfIsCopiedUnderAGuid()
    {
        QTemporaryDir source;
        QTemporaryDir folder;
        const QString original = source.filePath(u"facture.pdf"_s);
        QFile file(original);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 reçu");
        file.close();
        // The PDF is copied byte for byte, not re-encoded, under a GUID name with a lowercase .pdf
        // extension.
        const QString copy = copyPdfInto(original, folder.path());
        QVERIFY(kGuidName.match(QFileInfo(copy).fileName()).hasMatch());
        QVERIFY(copy.endsWith(u".pdf"_s));
        QFile read(copy);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), QByteArray("%PDF-1.4 reçu"));
        // The picked file stays where it was, under its name.
        QVERIFY(QFileInfo::exists(original));
        QCOMPARE(QDir(source.path()).entryList(QDir::Files), QStringList{u"facture.pdf"_s});
    }
};

BRINDEL_TEST_MAIN(TestPictureSlotRules)
#include "tst_pictureslotrules.moc"
