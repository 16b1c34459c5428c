/*
 * Checks that kasszel-cli refuses each voucher, printing, export, closing and history command to a
 * user who carries one denied right. It also checks that other users' vouchers stay out of a
 * user's journal, export and voucher list. initTestCase adds Kassza 2 with two administrator
 * receipts. Each data row then adds a fresh user with her single denial and runs one command on
 * the administrator's voucher or on the register. state snapshots the vouchers and the closing
 * date before and after, so a refused command must change neither and must write no output file.
 * The slots share the company, and othersVouchersAreHidden adds a third voucher last.
 */
#include "clicompany.h"
#include "spreadsheet/sheetreader.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// Every voucher and closing command refused to a user with one right denied, and the vouchers
// of other users hidden from the lists of a user who may not view them; on each engine.
class TestCmdDeniedRights : public QObject {
    Q_OBJECT

  public:
    // The engine passed in picks the database the company is created on.
    explicit TestCmdDeniedRights(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    // Folder for the files that print and export commands would write, each named after the login
    // that runs them.
    QTemporaryDir m_out;
    // Last year: every day of it lies behind today, whatever today is.
    int m_year = QDate::currentDate().year() - 1;
    QString m_register; // "Kassza 2": free mode, joint numbering
    // ID of the Második Partner receipt, the administrator's voucher that the voucher rows act on.
    QString m_adminsVoucher;

    // Returns the date as ISO text, ready to pass as a CLI argument.
    QString day(int month, int dayOfMonth) const
    {
        return QDate(m_year, month, dayOfMonth).toString(Qt::ISODate);
    }
    // Records a receipt of 100 on 1 February in Kassza 2 as the given user; initTestCase passes an
    // empty password for Rendszergazda.
    test::CliResult add(const QString& partner, const QString& login, const QString& password)
    {
        return m_company.run({QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
                              QStringLiteral("Kassza 2"), QStringLiteral("--type"), QStringLiteral("B"),
                              QStringLiteral("--date"), day(2, 1), QStringLiteral("--partner"), partner,
                              QStringLiteral("--title"), QStringLiteral("Egyéb"),
                              QStringLiteral("--document"), QStringLiteral("D-1"), QStringLiteral("--amount"),
                              QStringLiteral("100")},
                             login, password);
    }
    // Everything a refused command must leave as it was: the vouchers and the closing date.
    QStringList state()
    {
        auto db = m_company.companyDb();
        // Orders by id so two snapshots line up row by row, each row joining id, sorszam, rontott
        // and buildno.
        QSqlQuery q =
            db->exec(QStringLiteral("select id,sorszam,rontott,buildno from penzmozgasok order by id"));
        QStringList rows;
        while (q.next()) {
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString());
        }
        // The register's closing date is the last entry, so a refused close or reopen that changed
        // it would also fail the comparison.
        rows << db->scalar(QStringLiteral("select lezartidoszak from penztarak where id=?"), {m_register})
                    .toString();
        return rows;
    }

  private Q_SLOTS:
    // Kassza 2 is created with joint numbering and an opening balance of 1000.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        const test::CliResult added =
            m_company.run({QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name"),
                           QStringLiteral("Kassza 2"), QStringLiteral("--joint-numbering"),
                           QStringLiteral("--opening"), QStringLiteral("1000")});
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        m_register = m_company.companyDb()
                         ->scalar(QStringLiteral("select id from penztarak where megnevezes=?"),
                                  {QStringLiteral("Kassza 2")})
                         .toString();
        // Both receipts belong to Rendszergazda, so every later user is acting on another user's
        // voucher.
        for (const QString& partner : {QStringLiteral("Első Partner"), QStringLiteral("Második Partner")}) {
            const test::CliResult r = add(partner, QStringLiteral("Rendszergazda"), QString());
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        // The second receipt, found by its partner, becomes the voucher the denial rows act on.
        m_adminsVoucher = m_company.companyDb()
                              ->scalar(QStringLiteral("select id from penzmozgasok where ugyfelnev=?"),
                                       {QStringLiteral("Második Partner")})
                              .toString();
    }

    // The voucher is the administrator's receipt; each user has exactly one denial.
    void deniedCommandsAreRefused_data()
    {
        // The code and command columns hold placeholders that deniedCommandsAreRefused fills in.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("code");        // %1: the register's ID
        QTest::addColumn<QStringList>("command"); // %1: the register, %2: the voucher, %3: a file
        QTest::addColumn<QString>("message");
        // The register denial names Kassza 2 once %1 is replaced with its ID.
        const QString reg = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QString denied = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
        const QString regDenied = QStringLiteral("Nincs jogosultsága a kiválasztott pénztár kezeléséhez!");
        // Command templates shared by rows: %2 is the voucher, %3 the output file that must never
        // appear.
        const QStringList del{"voucher", "delete", "%2"};
        const QStringList voidIt{"voucher", "void", "%2"};
        const QStringList reorder{"voucher", "move-earlier", "%2"};
        const QStringList print{"print", "voucher", "%2", "--pdf", "%3"};
        const QStringList close{"close", "%1", day(2, 1)};
        const QStringList reopen{"reopen", "%1", "--reason", "hiba javítása"};
        const QStringList exportIt{"export", "journal", "%1", "--xlsx", "%3"};
        const QStringList list{"print", "voucher-list", "%1", "--pdf", "%3"};
        // The typed codes end in B, like the type of the administrator's voucher, whereas
        // unrelatedDenialsDoNotRefuse uses K codes.
        QTest::addRow("delete typed") << "u01"
                                      << "KASSZEL_TOROLB" << del << denied;
        // The USER_OWN codes refuse acting on other users' vouchers, and the voucher belongs to
        // Rendszergazda, so each gets its own message.
        QTest::addRow("delete own") << "u02"
                                    << "USER_OWNDELETE" << del
                                    << "Nincs jogosultsága más felhasználó bizonylatának törléséhez!";
        // Each row uses its own login, so every user carries exactly one denial.
        QTest::addRow("delete register") << "u03" << reg << del << regDenied;
        QTest::addRow("void typed") << "u04"
                                    << "KASSZEL_TOROLB" << voidIt << denied;
        QTest::addRow("void own") << "u05"
                                  << "USER_OWNDELETE" << voidIt
                                  << "Nincs jogosultsága más felhasználó bizonylatának törléséhez!";
        QTest::addRow("void register") << "u06" << reg << voidIt << regDenied;
        QTest::addRow("reorder typed") << "u07"
                                       << "KASSZEL_MODOSITASB" << reorder << denied;
        QTest::addRow("reorder register") << "u08" << reg << reorder << regDenied;
        QTest::addRow("print typed") << "u09"
                                     << "KASSZELBIZONYLAT_NYOMTATASB" << print << denied;
        QTest::addRow("print own") << "u10"
                                   << "USER_OWNVIEW" << print
                                   << "Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!";
        QTest::addRow("print register") << "u11" << reg << print << regDenied;
        QTest::addRow("close typed") << "u12"
                                     << "KASSZEL_ZARASKEZELES" << close << denied;
        QTest::addRow("close register") << "u13" << reg << close << regDenied;
        QTest::addRow("reopen typed") << "u14"
                                      << "KASSZEL_ZARASKEZELES" << reopen << denied;
        QTest::addRow("reopen register") << "u15" << reg << reopen << regDenied;
        QTest::addRow("export typed") << "u16"
                                      << "KASSZELLISTA_NYOMTATAS" << exportIt << denied;
        QTest::addRow("export register") << "u17" << reg << exportIt << regDenied;
        QTest::addRow("voucher list typed") << "u18"
                                            << "KASSZELLISTA_NYOMTATAS" << list << denied;
        QTest::addRow("voucher list register") << "u19" << reg << list << regDenied;
        // The rows numbered from u30 cover editing and the register history with the same three
        // kinds of denial.
        const QStringList edit{"voucher", "edit", "%2", "--partner", "Más Partner"};
        const QStringList history{"history", "%1"};
        QTest::addRow("modify typed") << "u30"
                                      << "KASSZEL_MODOSITASB" << edit << denied;
        QTest::addRow("modify own") << "u31"
                                    << "USER_OWNEDIT" << edit
                                    << "Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!";
        QTest::addRow("modify register") << "u32" << reg << edit << regDenied;
        QTest::addRow("history typed") << "u33"
                                       << "KASSZEL_TORTENET" << history << denied;
        QTest::addRow("history register") << "u34" << reg << history << regDenied;
    }
    // Adds the row's user, fills the placeholders, and compares the snapshot and the output file
    // around one refused run.
    void deniedCommandsAreRefused()
    {
        QFETCH(QString, login);
        QFETCH(QString, code);
        QFETCH(QStringList, command);
        QFETCH(QString, message);
        // Only the register denial contains %1; the other codes pass through unchanged.
        m_company.addUser(login, QStringLiteral("jelszo"), login.toUpper(),
                          {QString(code).replace(QLatin1String("%1"), m_register)});
        // A separate file per login keeps one row's output from affecting another's check.
        const QString file = m_out.filePath(login + QStringLiteral(".out"));
        // Rewrites the fetched copy of the command in place, word by word.
        for (QString& word : command) {
            word.replace(QLatin1String("%1"), m_register)
                .replace(QLatin1String("%2"), m_adminsVoucher)
                .replace(QLatin1String("%3"), file);
        }
        // The snapshot is taken after the user is added, so only the command's own effect is
        // compared.
        const QStringList before = state();
        const test::CliResult r = m_company.run(command, login, QStringLiteral("jelszo"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refusal that voided, reordered, deleted or renumbered a voucher, or touched the
        // closing, would change this snapshot.
        QCOMPARE(state(), before);
        // A refused print or export must not create its output file at all.
        QVERIFY(!QFile::exists(file));
    }

    // Denials of the other type or of other registers take nothing away from these commands.
    void unrelatedDenialsDoNotRefuse()
    {
        // u20's denials cover the K type and a register ID of 1, which the test takes for another
        // register; none of them names B or Kassza 2.
        m_company.addUser(QStringLiteral("u20"), QStringLiteral("jelszo"), QStringLiteral("U20"),
                          {QStringLiteral("KASSZEL_TOROLK"), QStringLiteral("KASSZEL_MODOSITASK"),
                           QStringLiteral("KASSZELBIZONYLAT_NYOMTATASK"),
                           QStringLiteral("TILTOTT_PENZTARID|1")});
        // Returns an empty string on success and the error text otherwise, so a failing QCOMPARE
        // shows the reason.
        const auto run = [&](const QStringList& args) {
            const test::CliResult r = m_company.run(args, QStringLiteral("u20"), QStringLiteral("jelszo"));
            return r.exitCode == 0 ? QString() : r.err;
        };
        // Moves the administrator's voucher earlier and then later again, and both moves must
        // succeed.
        QCOMPARE(run({QStringLiteral("voucher"), QStringLiteral("move-earlier"), m_adminsVoucher}),
                 QString());
        QCOMPARE(run({QStringLiteral("voucher"), QStringLiteral("move-later"), m_adminsVoucher}), QString());
        QCOMPARE(run({QStringLiteral("export"), QStringLiteral("journal"), m_register,
                      QStringLiteral("--xlsx"), m_out.filePath(QStringLiteral("u20.xlsx"))}),
                 QString());
    }

    // A user who may not view other users' vouchers finds only her own in the journal, its
    // export and the voucher list; the administrator still finds all of them.
    void othersVouchersAreHidden()
    {
        // Dóra's only denial is USER_OWNVIEW, so she may still add vouchers and list the register.
        m_company.addUser(QStringLiteral("dora"), QStringLiteral("titok"), QStringLiteral("Dóra"),
                          {QStringLiteral("USER_OWNVIEW")});
        // Her own receipt is the third voucher in Kassza 2, next to the administrator's two.
        const test::CliResult own =
            add(QStringLiteral("Dóra Partnere"), QStringLiteral("dora"), QStringLiteral("titok"));
        QVERIFY2(own.exitCode == 0, qPrintable(own.err));

        // Dóra's journal must show her voucher and neither of the administrator's.
        const test::CliResult mine = m_company.run({QStringLiteral("journal"), m_register},
                                                   QStringLiteral("dora"), QStringLiteral("titok"));
        QVERIFY2(mine.exitCode == 0, qPrintable(mine.err));
        QVERIFY(mine.out.contains(QStringLiteral("Dóra Partnere")));
        QVERIFY2(!mine.out.contains(QStringLiteral("Első Partner")) &&
                     !mine.out.contains(QStringLiteral("Második Partner")),
                 qPrintable(mine.out));
        // A run without a login must still list the administrator's vouchers and Dóra's alike.
        const test::CliResult all = m_company.run({QStringLiteral("journal"), m_register});
        QVERIFY(all.out.contains(QStringLiteral("Első Partner")) &&
                all.out.contains(QStringLiteral("Dóra Partnere")));

        // The export must filter exactly like the journal.
        const QString xlsx = m_out.filePath(QStringLiteral("dora.xlsx"));
        const test::CliResult exported = m_company.run(
            {QStringLiteral("export"), QStringLiteral("journal"), m_register, QStringLiteral("--xlsx"), xlsx},
            QStringLiteral("dora"), QStringLiteral("titok"));
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(xlsx, &error);
        QVERIFY2(sheet, qPrintable(error));
        // Three rows means the filter left one voucher out of the three.
        QCOMPARE(sheet->lastRow(), 3); // the title row, her voucher, the totals
        QCOMPARE(sheet->cell(QStringLiteral("C"), 2).text, QStringLiteral("Dóra Partnere"));

        // QSKIP ends the slot here, after the journal and export checks have already passed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_out.filePath(QStringLiteral("dora.pdf"));
        const test::CliResult listed = m_company.run({QStringLiteral("print"), QStringLiteral("voucher-list"),
                                                      m_register, QStringLiteral("--pdf"), pdf},
                                                     QStringLiteral("dora"), QStringLiteral("titok"));
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
        // The PDF's text is searched for the partner names as plain text.
        const QString text = test::PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Dóra Partnere")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Első Partner")) &&
                     !text.contains(QStringLiteral("Második Partner")),
                 qPrintable(text));
    }
};

// The application object exists before any test runs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdDeniedRights>(argc, argv);
}
#include "tst_cmd_deniedrights.moc"
