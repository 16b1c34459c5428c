/*
 * Checks the option table against itself and against the rules applied to values. One test counts
 * the options declared in the settings header so that none is missing from the list. Others
 * require each default to pass its option's own check and to be what an empty settings folder
 * reads. Data-driven rows feed OptionValueError values at and beyond each limit, check the label
 * shown for unknown stored choices, and look options up by key or full name.
 */
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// The table of options: each key once, defaults that its own rules accept and that a fresh
// machine reads, and the limits that refuse a value with its message.
class TestOption : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyOptionIsListedOnce()
    {
        QSet<QString> names;
        for (const Option* o : AllOptions()) {
            // Uniqueness is per scope: the name joins the scope number and the qualified name, so
            // the same name may appear once in each scope.
            const QString name = QString::number(int(o->scope)) + QLatin1Char('|') + o->qualifiedName();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // A company-wide option carries no section.
            QVERIFY2(!o->isCompanyWide() || o->section.isEmpty(), qPrintable(name));
            // A password is never offered for showing or editing.
            QVERIFY2(o->page == OptionPage::None || !o->secret, qPrintable(name));
        }
        // The qualified name joins section and key with a slash; an option without a section is
        // named by its key alone.
        QVERIFY(names.contains(QStringLiteral("0|Színek/Aktuális sor")));
        QVERIFY(names.contains(QStringLiteral("2|MOUSEWHEELROUTINGCHECK")));
    }

    // An option declared in the header but left out of the list would be missing from the
    // window and the command line.
    void everyDeclaredOptionIsListed()
    {
        // The header is read at run time from the directory given by KASSZEL_TESTS_SOURCE_DIR, so
        // the sources must be reachable from the test.
        QFile header(QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/../src/core/settings/settingkeys.h"));
        QVERIFY(header.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(header.readAll());
        QSet<QString> declared;
        for (const auto& m :
             QRegularExpression(QStringLiteral("inline const Option (\\w+)")).globalMatch(text)) {
            declared.insert(m.captured(1));
        }
        // Only the counts are compared, so one option left out and another listed twice would
        // balance here; the duplicate check in the test above catches the second.
        QCOMPARE(declared.size(), AllOptions().size());
    }

    // A default is a value its option takes: a choice in its list, a number in its range.
    void defaultsObeyTheirOwnRules()
    {
        for (const Option* o : AllOptions()) {
            // Options without a page and folder options are skipped; a folder value is checked for
            // existence on disk, which a default need not pass on the test machine.
            if (o->page == OptionPage::None || o->type == OptionType::Folder) {
                continue;
            }
            QVERIFY2(OptionValueError(*o, o->defaultValue).isEmpty(), qPrintable(o->qualifiedName()));
            if (o->type == OptionType::Choice) {
                // The default must match its own entry, not just reach one through a fallback, so
                // the value found must equal the default.
                QCOMPARE(o->choices.at(o->choiceIndex(o->defaultValue)).value, o->defaultValue);
            }
        }
    }

    void freshStoreReadsEveryDefault()
    {
        // The empty temporary folder stands for a fresh machine with no stored settings.
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        for (const Option* o : AllOptions()) {
            // Company-wide options are kept in the company database, not in this store, so they
            // are skipped.
            if (!o->isCompanyWide()) {
                QCOMPARE(store.read(*o), o->defaultValue);
            }
        }
    }

    void valuesAreCheckedAgainstTheLimits_data()
    {
        QTest::addColumn<const Option*>("option");
        QTest::addColumn<QString>("value");
        // A row expecting "*" needs only some refusal, whatever its wording.
        QTest::addColumn<QString>("error"); // empty: accepted; "*": any refusal
        const QString sizeMessage = QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!");
        // Both limits, 7 and 14, are accepted; values below or above, text and blank all get the
        // same range message.
        QTest::addRow("size 6") << &settingkeys::gridFontSize << "6" << sizeMessage;
        QTest::addRow("size 7") << &settingkeys::gridFontSize << "7" << QString();
        QTest::addRow("size 14") << &settingkeys::gridFontSize << "14" << QString();
        QTest::addRow("size 15") << &settingkeys::gridFontSize << "15" << sizeMessage;
        QTest::addRow("size text") << &settingkeys::gridFontSize << "nagy" << sizeMessage;
        QTest::addRow("size blank") << &settingkeys::gridFontSize << "" << sizeMessage;
        // Lengths count characters: the first line passes at 80 and fails at 81, while the second
        // line stops at 35.
        QTest::addRow("line 1 at 80")
            << &settingkeys::listLine1 << QString(80, QLatin1Char('x')) << QString();
        QTest::addRow("line 1 at 81") << &settingkeys::listLine1 << QString(81, QLatin1Char('x'))
                                      << QStringLiteral("Az 1. sor maximum 80 karakter lehet!");
        QTest::addRow("line 2 at 36") << &settingkeys::listLine2 << QString(36, QLatin1Char('x'))
                                      << QStringLiteral("A 2. sor maximum 35 karakter lehet!");
        QTest::addRow("tax number at 14")
            << &settingkeys::companyTaxNumber << QString(14, QLatin1Char('1'))
            << QStringLiteral("A(z) „CEG_ADOSZAM” beállítás legfeljebb 13 karakter lehet!");
        QTest::addRow("flag 2")
            << &settingkeys::askOnExit << "2"
            << QStringLiteral("A(z) „Program kilépéskor üzenet” beállítás értéke csak 1 vagy 0 lehet!");
        QTest::addRow("copies 0") << &settingkeys::receiptCopies << "0"
                                  << QStringLiteral(
                                         "A(z) „Kasszel bevételi példány” beállítás értékének 1 és 9 "
                                         "közötti egész számnak kell lennie!");
        QTest::addRow("copies 9") << &settingkeys::receiptCopies << "9" << QString();
        QTest::addRow("margin 100") << &settingkeys::listTopMargin << "100"
                                    << "*";
        QTest::addRow("margin 0") << &settingkeys::listTopMargin << "0" << QString();
        // Choice values match case-sensitively: "HO" is accepted, while "ho" is refused with the
        // full list of allowed values.
        QTest::addRow("choice") << &settingkeys::initialPeriod << "HO" << QString();
        QTest::addRow("choice unknown")
            << &settingkeys::initialPeriod << "ho"
            << QStringLiteral("A(z) „Szűrés dátum intervallum” beállítás értéke csak ezek "
                              "egyike lehet: \"-\", \"EV\", \"HO\", \"HET\", \"NAP\"");
        QTest::addRow("keep all") << &settingkeys::automaticBackupFiles << "0" << QString();
        // A stored "4" is refused here, even though the fallback table below still shows a label
        // for it.
        QTest::addRow("keep 4") << &settingkeys::automaticBackupFiles << "4"
                                << "*";
        QTest::addRow("parts none") << &settingkeys::autoMasterData << "" << QString();
        QTest::addRow("parts some") << &settingkeys::autoMasterData << "NEV;SZOVEG;" << QString();
        // The parts value accepts an empty string or a subset in a fixed order; reordered or
        // repeated parts are refused.
        QTest::addRow("parts reordered") << &settingkeys::autoMasterData << "SZOVEG;NEV;"
                                         << "*";
        QTest::addRow("parts twice") << &settingkeys::autoMasterData << "NEV;NEV;"
                                     << "*";
        // Colours are accepted up to 16777215; one beyond that, or a negative value, is refused.
        QTest::addRow("colour white") << &settingkeys::colourCurrentRow << "16777215" << QString();
        QTest::addRow("colour beyond") << &settingkeys::colourCurrentRow << "16777216"
                                       << "*";
        QTest::addRow("colour negative") << &settingkeys::colourCurrentRow << "-1"
                                         << "*";
        // A value made only of a space is refused for the font.
        QTest::addRow("font blank") << &settingkeys::listFont << " "
                                    << "*";
        // The folder message quotes the path exactly as given.
        QTest::addRow("folder missing") << &settingkeys::automaticBackupPath << "/nincs/ilyen/mappa"
                                        << QStringLiteral("A megadott mappa nem létezik: /nincs/ilyen/mappa");
    }
    void valuesAreCheckedAgainstTheLimits()
    {
        QFETCH(const Option*, option);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const QString got = OptionValueError(*option, value);
        // A star row passes on any non-empty message; every other row must match exactly, where
        // empty means accepted.
        if (error == QLatin1String("*")) {
            QVERIFY(!got.isEmpty());
        } else {
            QCOMPARE(got, error);
        }
    }

    void existingFolderIsAccepted()
    {
        QTemporaryDir dir;
        // An existing folder passes, the counterpart of the missing-folder row above.
        QVERIFY(OptionValueError(settingkeys::automaticBackupPath, dir.path()).isEmpty());
    }

    // A stored value outside a list shows the option's own fallback, else the first item.
    void unknownStoredValuesShowTheirFallback_data()
    {
        QTest::addColumn<const Option*>("option");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // 31 is a listed choice, while 45 is not and shows the option's fallback label.
        QTest::addRow("reminder beyond 31") << &settingkeys::backupReminderDays << "45"
                                            << "Kikapcsolva";
        QTest::addRow("reminder 31") << &settingkeys::backupReminderDays << "31"
                                     << "31 naponta";
        QTest::addRow("backup unknown") << &settingkeys::automaticBackupMode << "x"
                                        << "Napi egyszer";
        QTest::addRow("keep unknown") << &settingkeys::automaticBackupFiles << "4"
                                      << "Utolsó 5 mentés";
        QTest::addRow("keep all") << &settingkeys::automaticBackupFiles << "0"
                                  << "Minden megtartása";
        QTest::addRow("period unknown") << &settingkeys::initialPeriod << "F1"
                                        << "Nincs dátum szűrés";
        QTest::addRow("navigation other")
            << &settingkeys::navigation << "Space"
            << "Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)";
    }
    void unknownStoredValuesShowTheirFallback()
    {
        QFETCH(const Option*, option);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // choiceIndex gives a valid index for any stored value, so at() stays in range even for
        // unknown values.
        QCOMPARE(option->choices.at(option->choiceIndex(stored)).label, shown);
    }

    void optionsAreFoundByKeyOrFullName()
    {
        // Lookup accepts the bare key or section/key, is case-sensitive, and returns nullptr for
        // an unknown name.
        QCOMPARE(FindOption(QStringLiteral("Navigálás")), &settingkeys::navigation);
        QCOMPARE(FindOption(QStringLiteral("Színek/Kasszel zárás")), &settingkeys::colourClosed);
        QCOMPARE(FindOption(QStringLiteral("Kasszel papírtípus")), &settingkeys::paperType);
        QCOMPARE(FindOption(QStringLiteral("navigálás")), nullptr);
        QCOMPARE(FindOption(QStringLiteral("Nincs ilyen")), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestOption)
#include "tst_option.moc"
