#include "journalfields.h"

namespace kasszel {

namespace {
using F = JournalField;
using K = JournalFieldKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

const QList<JournalFieldInfo>& fields()
{
    static const QList<JournalFieldInfo> list{
        {F::Datum, QStringLiteral("DATUM"), QStringLiteral("Dátum"), 12, K::Date, kCentre},
        {F::CalcSorszam, QStringLiteral("CALCSORSZAM"), QStringLiteral("Sorszám"), 11, K::Text, kLeft},
        {F::Ugyfelnev, QStringLiteral("UGYFELNEV"), QStringLiteral("Név"), 27, K::Text, kLeft},
        {F::Jogcim1, QStringLiteral("JOGCIM1"), QStringLiteral("Jogcím"), 18, K::Text, kLeft},
        {F::Bizonylatszam1, QStringLiteral("BIZONYLATSZAM1"), QStringLiteral("Bizonylatszám"), 15, K::Text,
         kLeft},
        {F::Szoveg1, QStringLiteral("SZOVEG1"), QStringLiteral("Szöveg"), 31, K::Text, kLeft},
        {F::Bevetel, QStringLiteral("BEVETEL"), QStringLiteral("Bevétel"), 14, K::RegisterAmount, kRight},
        {F::Kiadas, QStringLiteral("KIADAS"), QStringLiteral("Kiadás"), 14, K::RegisterAmount, kRight},
        {F::Egyenleg, QStringLiteral("EGYENLEG"), QStringLiteral("Egyenleg"), 14, K::RegisterAmount, kRight},
        {F::Kerekites, QStringLiteral("KEREKITES"), QStringLiteral("Kerekítés"), 9, K::RegisterAmount,
         kRight},
        {F::Melleklet, QStringLiteral("MELLEKLET"), QStringLiteral("Mell."), 1, K::Count, kCentre},
        {F::Arfolyam, QStringLiteral("ARFOLYAM"), QStringLiteral("Árfolyam"), 10, K::Rate, kRight},
        {F::Osszeg1, QStringLiteral("OSSZEG1"), QStringLiteral("Összeg (1)"), 14, K::RegisterAmount, kRight},
        {F::Jogcim2, QStringLiteral("JOGCIM2"), QStringLiteral("Jogcím (2)"), 18, K::Text, kLeft},
        {F::Bizonylatszam2, QStringLiteral("BIZONYLATSZAM2"), QStringLiteral("Bizonylatszám (2)"), 15,
         K::Text, kLeft},
        {F::Szoveg2, QStringLiteral("SZOVEG2"), QStringLiteral("Szöveg (2)"), 31, K::Text, kLeft},
        {F::Osszeg2, QStringLiteral("OSSZEG2"), QStringLiteral("Összeg (2)"), 14, K::RegisterAmount, kRight},
        {F::Jogcim3, QStringLiteral("JOGCIM3"), QStringLiteral("Jogcím (3)"), 18, K::Text, kLeft},
        {F::Bizonylatszam3, QStringLiteral("BIZONYLATSZAM3"), QStringLiteral("Bizonylatszám (3)"), 15,
         K::Text, kLeft},
        {F::Szoveg3, QStringLiteral("SZOVEG3"), QStringLiteral("Szöveg (3)"), 31, K::Text, kLeft},
        {F::Osszeg3, QStringLiteral("OSSZEG3"), QStringLiteral("Összeg (3)"), 14, K::RegisterAmount, kRight},
        {F::OsszegFullBase, QStringLiteral("OSSZEGFULLBASE"), QStringLiteral("Ft összeg"), 14,
         K::ForintAmount, kRight},
        {F::Osszeg1Base, QStringLiteral("OSSZEG1BASE"), QStringLiteral("Ft összeg (1)"), 14, K::ForintAmount,
         kRight},
        {F::Osszeg2Base, QStringLiteral("OSSZEG2BASE"), QStringLiteral("Ft összeg (2)"), 14, K::ForintAmount,
         kRight},
        {F::Osszeg3Base, QStringLiteral("OSSZEG3BASE"), QStringLiteral("Ft összeg (3)"), 14, K::ForintAmount,
         kRight},
    };
    return list;
}

bool has(const QString& code, const char* part)
{
    return code.contains(QLatin1String(part));
}
} // namespace

const QList<JournalFieldInfo>& AllJournalFields()
{
    return fields();
}

const JournalFieldInfo& JournalFieldInfoOf(JournalField field)
{
    return fields().at(int(field));
}

QString JournalLayoutCode(bool threeLineEntry, bool baseCurrency, bool ratesRecorded)
{
    QString code = threeLineEntry ? QStringLiteral("FULL") : QStringLiteral("SIMPLE");
    if (baseCurrency) {
        code += QStringLiteral("-KEREK");
    } else if (ratesRecorded) {
        code += QStringLiteral("-ARFOLYAM");
    }
    return code;
}

QString JournalGridLayoutKey(const QString& layoutCode)
{
    return QStringLiteral("Kasszel V2 ") + layoutCode;
}

QList<JournalField> JournalDefaultFields(const QString& layoutCode)
{
    const bool full = has(layoutCode, "FULL");
    const bool rate = has(layoutCode, "ARFOLYAM");
    const bool rounding = has(layoutCode, "KEREK");
    QList<JournalField> line1{F::Jogcim1, F::Bizonylatszam1, F::Szoveg1};
    if (full) {
        line1 << F::Osszeg1;
        if (rate) {
            line1 << F::Osszeg1Base;
        }
        line1 << F::Jogcim2 << F::Bizonylatszam2 << F::Szoveg2 << F::Osszeg2;
        if (rate) {
            line1 << F::Osszeg2Base;
        }
        line1 << F::Jogcim3 << F::Bizonylatszam3 << F::Szoveg3 << F::Osszeg3;
        if (rate) {
            line1 << F::Osszeg3Base;
        }
    }
    QList<JournalField> result{F::Datum, F::CalcSorszam, F::Ugyfelnev};
    if (!full) {
        result << line1;
    }
    result << F::Bevetel << F::Kiadas << F::Egyenleg;
    if (rate) {
        result << F::Arfolyam;
        if (!full) {
            result << F::OsszegFullBase;
        }
    }
    if (rounding) {
        result << F::Kerekites;
    }
    if (full) {
        result << line1;
    }
    result << F::Melleklet;
    return result;
}

QString JournalFieldCaption(JournalField field, const QString& layoutCode)
{
    if (has(layoutCode, "FULL")) {
        switch (field) {
        case F::Jogcim1:
            return QStringLiteral("Jogcím (1)");
        case F::Bizonylatszam1:
            return QStringLiteral("Bizonylatszám (1)");
        case F::Szoveg1:
            return QStringLiteral("Szöveg (1)");
        default:
            break;
        }
    }
    return JournalFieldInfoOf(field).caption;
}

int JournalFieldLine(JournalField f)
{
    switch (f) {
    case JournalField::Jogcim2:
    case JournalField::Bizonylatszam2:
    case JournalField::Szoveg2:
    case JournalField::Osszeg2:
    case JournalField::Osszeg2Base:
        return 1;
    case JournalField::Jogcim3:
    case JournalField::Bizonylatszam3:
    case JournalField::Szoveg3:
    case JournalField::Osszeg3:
    case JournalField::Osszeg3Base:
        return 2;
    default:
        return 0;
    }
}

} // namespace kasszel
