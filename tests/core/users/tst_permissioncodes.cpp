/*
 * Checks the permission code table and the helpers that build and split codes.
 * EditorPermissionCodes lists entries with code, caption, group, page and column.
 * FindEditorPermissionCode looks one up by exact code. The builders compose codes from a base and
 * a voucher type, from a master-data table name and a suffix, or from a register id.
 * PermissionCodeKind returns the upper-cased text before the first bar.
 */
#include "users/permissioncodes.h"

#include <QSet>
#include <QTest>

using namespace kasszel;

class TestPermissionCodes : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyDeniableFunctionHasOneBox()
    {
        // The functions a denial can take away, as the checks across the program name them.
        const QStringList expected{"CEG_BELEPES",
                                   "KASSZEL_UJB",
                                   "KASSZEL_UJK",
                                   "KASSZEL_MODOSITASB",
                                   "KASSZEL_MODOSITASK",
                                   "KASSZEL_TOROLB",
                                   "KASSZEL_TOROLK",
                                   "KASSZELBIZONYLAT_NYOMTATASB",
                                   "KASSZELBIZONYLAT_NYOMTATASK",
                                   "KASSZEL_FOGADASB",
                                   "KASSZEL_FOGADASK",
                                   "KASSZEL_BELEP",
                                   "KASSZEL_ZARASKEZELES",
                                   "KASSZEL_TORTENET",
                                   "GRAFIKON_BELEP",
                                   "KASSZELLISTA_NYOMTATAS",
                                   "KASSZEL_JELENTESNYOMTATAS",
                                   "FORGALOM_OSSZESITO",
                                   "EGYENLEG_KIMUTATAS",
                                   "KASSZELATLAG_NYOMTATAS",
                                   "PENZTARAK_UJ",
                                   "PENZTARAK_MODOSIT",
                                   "PENZTARAK_TOROL",
                                   "ARFOLYAM_UJ",
                                   "ARFOLYAM_MODOSIT",
                                   "ARFOLYAM_TOROL",
                                   "UGYFEL_UJ",
                                   "UGYFEL_MODOSIT",
                                   "UGYFEL_TOROL",
                                   "UGYFEL_EXCELEXPORT",
                                   "UGYFEL_EXCELIMPORT",
                                   "JOGCIM_UJ",
                                   "JOGCIM_MODOSIT",
                                   "JOGCIM_TOROL",
                                   "JOGCIM_EXCELEXPORT",
                                   "JOGCIM_EXCELIMPORT",
                                   "SZOVEGTORZS_UJ",
                                   "SZOVEGTORZS_MODOSIT",
                                   "SZOVEGTORZS_TOROL",
                                   "SZOVEGTORZS_EXCELEXPORT",
                                   "SZOVEGTORZS_EXCELIMPORT",
                                   "BEALLIT_CEGESCIMADATOK",
                                   "BEALLIT_ALTALANOS",
                                   "BEALLIT_BIZONYLAT",
                                   "BEALLIT_KEZELES",
                                   "BEALLIT_NYOMTATO",
                                   "BEALLIT_SZINEK",
                                   "USER_OWNVIEW",
                                   "USER_OWNEDIT",
                                   "USER_OWNDELETE"};
        // The seen set catches a code listed twice. The set comparison below then catches codes
        // that are missing or extra, regardless of order.
        QSet<QString> seen;
        for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
            QVERIFY2(!seen.contains(info.code), qPrintable(info.code));
            seen.insert(info.code);
            // No code in the table is longer than 50 characters.
            QVERIFY2(info.code.size() <= 50, qPrintable(info.code));
            QVERIFY2(!info.caption.isEmpty() && !info.group.isEmpty(), qPrintable(info.code));
        }
        QCOMPARE(seen, QSet<QString>(expected.begin(), expected.end()));
        // The first box is the company entry, above the pages; the password right is not here.
        QCOMPARE(EditorPermissionCodes().first().code, permcodes::companyEntry);
        QVERIFY(EditorPermissionCodes().first().page.isEmpty());
        // Lookup of the password-change constant gives null.
        QVERIFY(!FindEditorPermissionCode(permcodes::passwordChange));
        // Lookup is case-sensitive: the lower-case spelling of an existing code finds nothing.
        QVERIFY(!FindEditorPermissionCode(QStringLiteral("kasszel_ujb")));
    }

    void voucherGridHoldsBothTypesPerRow()
    {
        const PermissionCodeInfo* b = FindEditorPermissionCode(QStringLiteral("KASSZEL_TOROLB"));
        const PermissionCodeInfo* k = FindEditorPermissionCode(QStringLiteral("KASSZEL_TOROLK"));
        QVERIFY(b && k);
        QCOMPARE(b->caption, QStringLiteral("Törlés / Rontás (szigorú üzemmódban)"));
        // The B and K variants of a function share one caption and differ only in their column,
        // which puts both types in one grid row.
        QCOMPARE(k->caption, b->caption);
        QCOMPARE(b->column, QStringLiteral("Bevétel"));
        QCOMPARE(k->column, QStringLiteral("Kiadás"));
        QCOMPARE(FindEditorPermissionCode(QStringLiteral("JOGCIM_EXCELEXPORT"))->group,
                 QStringLiteral("Törzsadat (jogcím)"));
        QCOMPARE(FindEditorPermissionCode(QStringLiteral("ARFOLYAM_UJ"))->caption,
                 QStringLiteral("Új tétel rögzítése"));
    }

    void builtCodes()
    {
        // The lower-case letter 'b' is accepted and gives the type whose code ends in "B".
        QCOMPARE(TypedPermissionCode(permcodes::newVoucher, *VoucherTypeFromLetter(QLatin1Char('b'))),
                 QStringLiteral("KASSZEL_UJB"));
        // The payment type adds "K" to the base code.
        QCOMPARE(TypedPermissionCode(permcodes::printVoucher, VoucherType::Payment),
                 QStringLiteral("KASSZELBIZONYLAT_NYOMTATASK"));
        // The table name is upper-cased and joined to the suffix with an underscore.
        QCOMPARE(MasterDataPermissionCode(QStringLiteral("ugyfel"), permcodes::suffixExcelImport),
                 QStringLiteral("UGYFEL_EXCELIMPORT"));
        // A register code is the prefix, a bar, and the register id in decimal.
        QCOMPARE(RegisterPermissionCode(3), QStringLiteral("TILTOTT_PENZTARID|3"));
    }

    void kindIsThePartBeforeTheFirstBar_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        QTest::addRow("register") << "TILTOTT_PENZTARID|3"
                                  << "TILTOTT_PENZTARID";
        // The kind is upper-cased, so a lower-case code still gives the canonical prefix.
        QTest::addRow("lower case") << "tiltott_penztarid|12"
                                    << "TILTOTT_PENZTARID";
        QTest::addRow("two bars") << "A|B|C"
                                  << "A";
        // Without a bar, the result is empty, even though the whole text looks like a kind.
        QTest::addRow("no bar") << "TILTOTT_PENZTARID"
                                << "";
        // A bar at the start leaves nothing before it, so the kind is empty.
        QTest::addRow("leading bar") << "|5"
                                     << "";
    }
    void kindIsThePartBeforeTheFirstBar()
    {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QCOMPARE(PermissionCodeKind(code), kind);
    }
};

QTEST_GUILESS_MAIN(TestPermissionCodes)
#include "tst_permissioncodes.moc"
