/*
 * Checks reading and writing the chart window's choices, its presentation and its print options
 * through a SettingsStore. Each test uses its own new temporary directory, so nothing stored by
 * one test or run is read by another. The tests compare defaults, values written and read back,
 * and a few raw stored strings, and they check that unreadable or out-of-range values fall back.
 */
#include "charts/chartsettings.h"
#include "settings/settingsstore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// The chart window's "Grafikon" settings and the print dialog's options: defaults, stored
// values read back, unknown values falling back, colours in the stored number order.
class TestChartSettings : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void defaults()
    {
        // The directory is new and empty, so every value read here is a default; it is removed
        // when dir goes out of scope.
        QTemporaryDir dir;
        SettingsStore s(dir.path());
        const ChartChoices c = ReadChartChoices(s);
        QCOMPARE(c.kind, ChartKind::Turnover);
        QCOMPARE(c.breakdown, ChartBreakdown::Month);
        QCOMPARE(c.quickFilter, QuickFilterType::Title);
        QCOMPARE(c.comparedYears, 0);
        const ChartPresentation p = ReadChartPresentation(s);
        QCOMPARE(p, ChartPresentation());
        // The default colours, as 0xRRGGBB values.
        QCOMPARE(p.colours, (std::array<unsigned, 4>{0xFFFFB3, 0xD9FDAC, 0x67ADED, 0xF76757}));
        const ChartPrintOptions o = ReadChartPrintOptions(s);
        QCOMPARE(o, ChartPrintOptions());
        QCOMPARE(o.marginLeft, 15);
        QVERIFY(o.landscape && o.centred && !o.whiteBackground);
    }

    void roundTrip()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.path());
        // The fields in order: kind, breakdown, quick filter, and two compared years.
        const ChartChoices c{ChartKind::Balances, ChartBreakdown::Year, QuickFilterType::Partner, 2};
        WriteChartChoices(s, c);
        QCOMPARE(ReadChartChoices(s), c);
        // Two compared years are stored as this text, not as a bare number.
        QCOMPARE(s.ReadSetting(SettingScope::User, QStringLiteral("Grafikon"),
                               QStringLiteral("Hason targyevek NORMAL")),
                 QStringLiteral("Targyev-2"));
        ChartPresentation p;
        p.style = ChartStyle::Area;
        p.threeD = false;
        p.markType = ChartMarkType::Percent;
        p.colours = {0x123456, 0xABCDEF, 0x000001, 0xFF0000};
        p.marksVisible = {false, true, false, true};
        // Every presentation field is set away from its default, so the equality after reading
        // back proves that each one was stored.
        p.colourEachPoint = false;
        WriteChartPresentation(s, p);
        QCOMPARE(ReadChartPresentation(s), p);
        QCOMPARE(
            s.ReadSetting(SettingScope::User, QStringLiteral("Grafikon"), QStringLiteral("Stilus NORMAL")),
            QStringLiteral("TERULET"));
        // Red is stored as the number of the blue-green-red order: 255.
        QCOMPARE(
            s.ReadSetting(SettingScope::User, QStringLiteral("Grafikon"), QStringLiteral("Targyev Color")),
            QStringLiteral("255"));
        ChartPrintOptions o;
        o.marginLeft = 0;
        o.copies = 3;
        o.landscape = false;
        o.whiteBackground = true;
        // The margin 0, three copies, portrait and a white background are all read back equal.
        WriteChartPrintOptions(s, o);
        QCOMPARE(ReadChartPrintOptions(s), o);
    }

    void unknownValues()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.path());
        const auto write = [&s](const QString& section, const QString& key, const QString& value) {
            s.WriteSetting(SettingScope::User, section, key, value);
        };
        const QString chart = QStringLiteral("Grafikon");
        const QString print = QStringLiteral("Nyomtatás");
        // Each value written here is unknown or out of range for its key.
        write(chart, QStringLiteral("Lista NORMAL"), QStringLiteral("Nincs ilyen"));
        write(chart, QStringLiteral("Bontás NORMAL"), QStringLiteral("Hét napjai"));
        write(chart, QStringLiteral("Villamszures NORMAL"), QStringLiteral("valami"));
        write(chart, QStringLiteral("Stilus NORMAL"), QStringLiteral("PONT"));
        write(chart, QStringLiteral("Targyev-1 Color"), QStringLiteral("piros"));
        write(print, QStringLiteral("Grafikon példányszám"), QStringLiteral("0"));
        write(print, QStringLiteral("Grafikon margó bal"), QStringLiteral("-5"));
        const ChartChoices c = ReadChartChoices(s);
        // The fallback also applies to breakdown and quick filter.
        QCOMPARE(c.kind, ChartKind::Receipts); // the first kind
        QCOMPARE(c.breakdown, ChartBreakdown::Weekday);
        QCOMPARE(c.quickFilter, QuickFilterType::Text);
        QCOMPARE(ReadChartPresentation(s).style, ChartStyle::Bar);
        // An unreadable colour falls back to this palette entry.
        QCOMPARE(ReadChartPresentation(s).colours[2], kChartPalette[6]);
        // Zero copies read back as 1, and a negative margin as 0.
        QCOMPARE(ReadChartPrintOptions(s).copies, 1);
        QCOMPARE(ReadChartPrintOptions(s).marginLeft, 0);

        // Balances have no weekdays: the third breakdown of their list.
        write(chart, QStringLiteral("Lista NORMAL"), QStringLiteral("Egyenlegek"));
        // The stored breakdown is still the weekday value written above, which the balances kind
        // cannot use.
        QCOMPARE(ReadChartChoices(s).breakdown, ChartBreakdown::Year);
    }
};

QTEST_GUILESS_MAIN(TestChartSettings)
#include "tst_chartsettings.moc"
