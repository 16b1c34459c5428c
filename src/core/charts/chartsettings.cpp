#include "chartsettings.h"

#include "settings/settingkeys.h"

#include <QDir>

namespace kasszel {

namespace {
const QString kSection = QStringLiteral("Grafikon");
// The chart mode the window always runs in, written after the keys that carry it.
const QString kMode = QStringLiteral("NORMAL");
const char* const kYearNames[4] = {"Targyev-3", "Targyev-2", "Targyev-1", "Targyev"};

QString read(const SettingsStore& s, const QString& key, const QString& fallback)
{
    return s.ReadSetting(SettingScope::User, kSection, key, fallback);
}

void write(SettingsStore& s, const QString& key, const QString& value)
{
    s.WriteSetting(SettingScope::User, kSection, key, value);
}

QString modeKey(const QString& key)
{
    return key + QLatin1Char(' ') + kMode;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Colours are stored as the decimal numbers of the blue-green-red order earlier versions wrote.
QString colourNumber(unsigned rgb)
{
    const unsigned bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return QString::number(bgr);
}

unsigned colourFromNumber(const QString& text, unsigned fallback)
{
    bool ok = false;
    const unsigned bgr = text.toUInt(&ok);
    if (!ok || bgr > 0xFFFFFF) {
        return fallback;
    }
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

const std::array<std::pair<ChartStyle, const char*>, 4> kStyleKeys{
    {{ChartStyle::Bar, "OSZLOP"}, {ChartStyle::Line, "VONAL"}, {ChartStyle::Area, "TERULET"}, {ChartStyle::Pie, "KOR"}}};
const std::array<std::pair<QuickFilterType, const char*>, 3> kQuickKeys{
    {{QuickFilterType::Partner, "PARTNER NEVE"}, {QuickFilterType::Title, "JOGCIM"}, {QuickFilterType::Text, "SZOVEG"}}};

int boundedNumber(const QString& text, int fallback, int low, int high)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::clamp(n, low, high) : fallback;
}

QString printKey(const char* key)
{
    return QString::fromUtf8(key);
}

QString readPrint(const SettingsStore& s, const char* key, const QString& fallback)
{
    return s.ReadSetting(SettingScope::User, settingkeys::kPrinting, printKey(key), fallback);
}

void writePrint(SettingsStore& s, const char* key, const QString& value)
{
    s.WriteSetting(SettingScope::User, settingkeys::kPrinting, printKey(key), value);
}
} // namespace

ChartChoices ReadChartChoices(const SettingsStore& s)
{
    ChartChoices c;
    c.kind = ChartKindFromCaption(read(s, modeKey(QStringLiteral("Lista")), ChartKindCaption(ChartKind::Turnover)))
                 .value_or(ChartKind::Receipts);
    const QList<ChartBreakdown> offered = ChartBreakdownsFor(c.kind);
    const std::optional<ChartBreakdown> b =
        ChartBreakdownFromCaption(read(s, modeKey(QStringLiteral("Bontás")), QStringLiteral("Havi")));
    c.breakdown = b && offered.contains(*b) ? *b : offered.at(2);
    const QString quick = read(s, modeKey(QStringLiteral("Villamszures")), QStringLiteral("JOGCIM"));
    c.quickFilter = QuickFilterType::Text;
    for (const auto& [type, key] : kQuickKeys) {
        if (quick == QLatin1String(key)) {
            c.quickFilter = type;
        }
    }
    const QString compared = read(s, modeKey(QStringLiteral("Hason targyevek")), QStringLiteral("Targyev"));
    c.comparedYears = 0;
    for (int n = 1; n <= 3; ++n) {
        if (compared == QStringLiteral("Targyev-%1").arg(n)) {
            c.comparedYears = n;
        }
    }
    return c;
}

void WriteChartChoices(SettingsStore& s, const ChartChoices& c)
{
    write(s, modeKey(QStringLiteral("Lista")), ChartKindCaption(c.kind));
    write(s, modeKey(QStringLiteral("Bontás")), ChartBreakdownCaption(c.breakdown));
    for (const auto& [type, key] : kQuickKeys) {
        if (type == c.quickFilter) {
            write(s, modeKey(QStringLiteral("Villamszures")), QLatin1String(key));
        }
    }
    write(s, modeKey(QStringLiteral("Hason targyevek")),
          c.comparedYears > 0 ? QStringLiteral("Targyev-%1").arg(c.comparedYears) : QStringLiteral("Targyev"));
}

ChartPresentation ReadChartPresentation(const SettingsStore& s)
{
    ChartPresentation p;
    const ChartPresentation defaults;
    p.threeD = read(s, modeKey(QStringLiteral("3D")), QStringLiteral("1")) == QLatin1String("1");
    p.markType = read(s, modeKey(QStringLiteral("Mark")), QStringLiteral("smsValue")) == QLatin1String("smsPercent")
                     ? ChartMarkType::Percent
                     : ChartMarkType::Value;
    for (int i = 0; i < 4; ++i) {
        const QString year = QLatin1String(kYearNames[i]);
        p.colours[i] = colourFromNumber(read(s, year + QStringLiteral(" Color"), colourNumber(defaults.colours[i])),
                                        defaults.colours[i]);
        p.marksVisible[i] = read(s, modeKey(year + QStringLiteral(" MarkOn")), QStringLiteral("1")) == QLatin1String("1");
    }
    const QString style = read(s, modeKey(QStringLiteral("Stilus")), QStringLiteral("OSZLOP"));
    p.style = ChartStyle::Bar;
    for (const auto& [value, key] : kStyleKeys) {
        if (style == QLatin1String(key)) {
            p.style = value;
        }
    }
    p.colourEachPoint = read(s, modeKey(QStringLiteral("ColorEachPoint")), QStringLiteral("1")) == QLatin1String("1");
    return p;
}

void WriteChartPresentation(SettingsStore& s, const ChartPresentation& p)
{
    write(s, modeKey(QStringLiteral("3D")), flag(p.threeD));
    write(s, modeKey(QStringLiteral("Mark")),
          p.markType == ChartMarkType::Percent ? QStringLiteral("smsPercent") : QStringLiteral("smsValue"));
    for (int i = 0; i < 4; ++i) {
        const QString year = QLatin1String(kYearNames[i]);
        write(s, year + QStringLiteral(" Color"), colourNumber(p.colours[i]));
        write(s, modeKey(year + QStringLiteral(" MarkOn")), flag(p.marksVisible[i]));
    }
    for (const auto& [value, key] : kStyleKeys) {
        if (value == p.style) {
            write(s, modeKey(QStringLiteral("Stilus")), QLatin1String(key));
        }
    }
    write(s, modeKey(QStringLiteral("ColorEachPoint")), flag(p.colourEachPoint));
}

QString ReadChartPictureFolder(const SettingsStore& s)
{
    return read(s, QStringLiteral("Grafikon path"), QDir::homePath());
}

void WriteChartPictureFolder(SettingsStore& s, const QString& folder)
{
    write(s, QStringLiteral("Grafikon path"), folder);
}

QString ChartStyleCaption(ChartStyle style)
{
    switch (style) {
    case ChartStyle::Bar:
        return QStringLiteral("Oszlop");
    case ChartStyle::Line:
        return QStringLiteral("Vonal");
    case ChartStyle::Area:
        return QStringLiteral("Terület");
    case ChartStyle::Pie:
        return QStringLiteral("Kör");
    }
    return QString();
}

ChartPrintOptions ReadChartPrintOptions(const SettingsStore& s)
{
    ChartPrintOptions o;
    o.whiteBackground = readPrint(s, "Grafikon hatterszin eltavolitas", QStringLiteral("0")) == QLatin1String("1");
    o.copies = boundedNumber(readPrint(s, "Grafikon példányszám", QStringLiteral("1")), 1, 1, 999);
    o.marginLeft = boundedNumber(readPrint(s, "Grafikon margó bal", QStringLiteral("15")), 15, 0, 99);
    o.marginRight = boundedNumber(readPrint(s, "Grafikon margó jobb", QStringLiteral("15")), 15, 0, 99);
    o.marginTop = boundedNumber(readPrint(s, "Grafikon margó felso", QStringLiteral("15")), 15, 0, 99);
    o.marginBottom = boundedNumber(readPrint(s, "Grafikon margó alsó", QStringLiteral("15")), 15, 0, 99);
    o.landscape = readPrint(s, "Grafikon fekvo", QStringLiteral("1")) == QLatin1String("1");
    o.centred = readPrint(s, "Grafikon középre", QStringLiteral("1")) == QLatin1String("1");
    return o;
}

void WriteChartPrintOptions(SettingsStore& s, const ChartPrintOptions& o)
{
    writePrint(s, "Grafikon hatterszin eltavolitas", flag(o.whiteBackground));
    writePrint(s, "Grafikon példányszám", QString::number(std::clamp(o.copies, 1, 999)));
    writePrint(s, "Grafikon margó bal", QString::number(std::clamp(o.marginLeft, 0, 99)));
    writePrint(s, "Grafikon margó jobb", QString::number(std::clamp(o.marginRight, 0, 99)));
    writePrint(s, "Grafikon margó felso", QString::number(std::clamp(o.marginTop, 0, 99)));
    writePrint(s, "Grafikon margó alsó", QString::number(std::clamp(o.marginBottom, 0, 99)));
    writePrint(s, "Grafikon fekvo", flag(o.landscape));
    writePrint(s, "Grafikon középre", flag(o.centred));
}

} // namespace kasszel
