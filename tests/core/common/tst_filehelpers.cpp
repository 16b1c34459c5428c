/*
 * Tests for small file and path helpers. CleanFileName replaces or drops characters unfit for file
 * names. FolderOf cuts a path after its last separator. DateDigits must give year, month and day
 * digits under any default locale. DeleteFileIfExists, DirectoryExists and TempFolder run against
 * real files inside a QTemporaryDir. The TempFolder test changes TMPDIR and puts back its previous
 * state at the end.
 */
#include "common/filehelpers.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestFileHelpers : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each printable reserved character becomes one underscore, so the length is kept:
        // a|b<c>:d gives a_b_c__d.
        QTest::addRow("pipes, angles, colon") << "a|b<c>:d"
                                              << "a_b_c__d";
        QTest::addRow("quote, slashes, wildcards") << "\"x\\y/z*?\""
                                                   << "_x_y_z___";
        // Control characters such as tab and 0x1f are removed outright, so the result is shorter.
        // The literal is split because a c written right after \x1f would be read as part of the
        // hex escape.
        QTest::addRow("tab and unit separator dropped") << QStringLiteral("a\tb\x1f"
                                                                          "c")
                                                        << "abc";
        QTest::addRow("accents kept") << "Kovács és Társa Kft."
                                      << "Kovács és Társa Kft.";
        QTest::addRow("empty") << ""
                               << "";
    }
    void cleanFileName()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CleanFileName(text), expected);
    }

    void folderOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("windows path") << "C:\\Adat\\XLS\\import.xls"
                                      << "C:\\Adat\\XLS\\";
        QTest::addRow("unix path") << "/home/pénztár/import.xls"
                                   << "/home/pénztár/";
        // Either separator kind counts, and whichever comes last decides where the folder ends.
        // That separator is kept in the result.
        QTest::addRow("mixed, last separator wins") << "C:\\Adat/XLS\\a.xls"
                                                    << "C:\\Adat/XLS\\";
        QTest::addRow("mixed, slash last") << "C:\\Adat\\XLS/a.xls"
                                           << "C:\\Adat\\XLS/";
        QTest::addRow("folder itself") << "/tmp/"
                                       << "/tmp/";
        // A name with no separator gives an empty folder, as does an empty path.
        QTest::addRow("bare name") << "import.xls"
                                   << "";
        QTest::addRow("empty") << ""
                               << "";
    }
    void folderOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FolderOf(path), expected);
    }

    // The digits of the date as the program shows it: year, month, day on any machine.
    void dateDigitsAreYearMonthDay()
    {
        // Saves the current default so the loop's setDefault calls do not carry over into later
        // tests.
        const QLocale previous;
        // Includes a month-first locale and the C locale, so a locale-dependent format would show
        // up as reordered or separated digits.
        for (const QLocale& locale : {QLocale(QLocale::Hungarian, QLocale::Hungary),
                                      QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
            QLocale::setDefault(locale);
            QCOMPARE(DateDigits(QDate(2024, 1, 31)), QStringLiteral("20240131"));
            QCOMPARE(DateDigits(QDate(2023, 12, 5)), QStringLiteral("20231205"));
        }
        QLocale::setDefault(previous);
    }

    void deleteFileIfExists()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("mentés.gri"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        DeleteFileIfExists(file);
        QVERIFY(!QFile::exists(file));
        // A missing file and a folder are left alone without complaint.
        DeleteFileIfExists(file);
        const QString sub = dir.filePath(QStringLiteral("mappa"));
        QVERIFY(QDir().mkdir(sub));
        // Something exists at this path, but it is a folder, so it is not removed.
        DeleteFileIfExists(sub);
        QVERIFY(QFileInfo(sub).isDir());
    }

    void directoryExists()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("f.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(DirectoryExists(dir.path()));
        // A regular file is not a directory, and an empty path counts as missing.
        QVERIFY(!DirectoryExists(file));
        QVERIFY(!DirectoryExists(dir.filePath(QStringLiteral("nincs"))));
        QVERIFY(!DirectoryExists(QString()));
    }

    void tempFolderFallsBackToTheProgramFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Keeps the old value, including whether it was set at all, so the environment can be
        // restored exactly.
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        // Compared as QDir so a difference in trailing separator or path spelling does not fail
        // the test.
        QCOMPARE(QDir(TempFolder(QStringLiteral("/opt/kasszel"))), QDir(dir.path()));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("nincs"))));
        // When TMPDIR names a missing folder, the program folder passed in is returned unchanged.
        QCOMPARE(TempFolder(QStringLiteral("/opt/kasszel")), QStringLiteral("/opt/kasszel"));
        // isNull tells an unset variable apart from one set to an empty value, so each case is
        // restored in its own way.
        if (saved.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", saved);
        }
    }
};

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
