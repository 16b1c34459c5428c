/*
 * Describes every journal column in one static table and derives from a register's layout its
 * stored code, its grid layout key, its default visible columns and its captions.
 * JournalFieldInfoOf and AllJournalFields read the same table, which JournalFieldInfoOf indexes by
 * the enum's value. JournalLayoutOf builds the layout that the code, key, default-column and
 * caption functions then take.
 */
#include "journalfields.h"

namespace kasszel {

namespace {
using F = JournalField;
using K = JournalFieldKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Built once, on the first call, as a function-local static and returned by reference, so every
// caller shares one list. Its entries must stay in exactly the order of JournalField, because
// JournalFieldInfoOf indexes the list by the enum's integer value. Inserting or moving an entry
// would give every later field another field's name, width and kind.
const QList<JournalFieldInfo>& fields()
{
    static const QList<JournalFieldInfo> list{
        {F::Date, QStringLiteral("DATUM"), QStringLiteral("Dátum"), 12, K::Date, kCentre},
        {F::Number, QStringLiteral("CALCSORSZAM"), QStringLiteral("Sorszám"), 11, K::Text, kLeft},
        {F::Partner, QStringLiteral("UGYFELNEV"), QStringLiteral("Név"), 27, K::Text, kLeft},
        {F::Title1, QStringLiteral("JOGCIM1"), QStringLiteral("Jogcím"), 18, K::Text, kLeft},
        {F::DocumentNumber1, QStringLiteral("BIZONYLATSZAM1"), QStringLiteral("Bizonylatszám"), 15, K::Text,
         kLeft},
        {F::Text1, QStringLiteral("SZOVEG1"), QStringLiteral("Szöveg"), 31, K::Text, kLeft},
        {F::Receipt, QStringLiteral("BEVETEL"), QStringLiteral("Bevétel"), 14, K::RegisterAmount, kRight},
        {F::Payment, QStringLiteral("KIADAS"), QStringLiteral("Kiadás"), 14, K::RegisterAmount, kRight},
        {F::Balance, QStringLiteral("EGYENLEG"), QStringLiteral("Egyenleg"), 14, K::RegisterAmount, kRight},
        {F::Rounding, QStringLiteral("KEREKITES"), QStringLiteral("Kerekítés"), 9, K::RegisterAmount, kRight},
        {F::Attachments, QStringLiteral("MELLEKLET"), QStringLiteral("Mell."), 1, K::Count, kCentre},
        {F::Rate, QStringLiteral("ARFOLYAM"), QStringLiteral("Árfolyam"), 10, K::Rate, kRight},
        {F::Amount1, QStringLiteral("OSSZEG1"), QStringLiteral("Összeg (1)"), 14, K::RegisterAmount, kRight},
        {F::Title2, QStringLiteral("JOGCIM2"), QStringLiteral("Jogcím (2)"), 18, K::Text, kLeft},
        {F::DocumentNumber2, QStringLiteral("BIZONYLATSZAM2"), QStringLiteral("Bizonylatszám (2)"), 15,
         K::Text, kLeft},
        {F::Text2, QStringLiteral("SZOVEG2"), QStringLiteral("Szöveg (2)"), 31, K::Text, kLeft},
        {F::Amount2, QStringLiteral("OSSZEG2"), QStringLiteral("Összeg (2)"), 14, K::RegisterAmount, kRight},
        {F::Title3, QStringLiteral("JOGCIM3"), QStringLiteral("Jogcím (3)"), 18, K::Text, kLeft},
        {F::DocumentNumber3, QStringLiteral("BIZONYLATSZAM3"), QStringLiteral("Bizonylatszám (3)"), 15,
         K::Text, kLeft},
        {F::Text3, QStringLiteral("SZOVEG3"), QStringLiteral("Szöveg (3)"), 31, K::Text, kLeft},
        {F::Amount3, QStringLiteral("OSSZEG3"), QStringLiteral("Összeg (3)"), 14, K::RegisterAmount, kRight},
        {F::AmountTotalBase, QStringLiteral("OSSZEGFULLBASE"), QStringLiteral("Ft összeg"), 14,
         K::ForintAmount, kRight},
        {F::Amount1Base, QStringLiteral("OSSZEG1BASE"), QStringLiteral("Ft összeg (1)"), 14, K::ForintAmount,
         kRight},
        {F::Amount2Base, QStringLiteral("OSSZEG2BASE"), QStringLiteral("Ft összeg (2)"), 14, K::ForintAmount,
         kRight},
        {F::Amount3Base, QStringLiteral("OSSZEG3BASE"), QStringLiteral("Ft összeg (3)"), 14, K::ForintAmount,
         kRight},
    };
    return list;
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

JournalLayout JournalLayoutOf(bool threeLineEntry, bool baseCurrency, bool ratesRecorded)
{
    using E = JournalLayout::Extra;
    // The base currency decides first: a forint register gets the rounding column even when rates
    // are recorded. Only a foreign-currency register with recorded rates gets the rate column.
    return {threeLineEntry, baseCurrency ? E::Rounding : (ratesRecorded ? E::Rate : E::None)};
}

QString JournalLayoutCode(const JournalLayout& layout)
{
    // Example: a three-line layout with the rate gives "FULL-ARFOLYAM", a one-line forint register
    // gives "SIMPLE-KEREK", and a one-line register with neither gives just "SIMPLE".
    QString code = layout.threeLines ? QStringLiteral("FULL") : QStringLiteral("SIMPLE");
    switch (layout.extra) {
    case JournalLayout::Extra::Rounding:
        code += QStringLiteral("-KEREK");
        break;
    case JournalLayout::Extra::Rate:
        code += QStringLiteral("-ARFOLYAM");
        break;
    case JournalLayout::Extra::None:
        break;
    }
    return code;
}

QString JournalGridLayoutKey(const JournalLayout& layout)
{
    return QStringLiteral("Kasszel V2 ") + JournalLayoutCode(layout);
}

QList<JournalField> JournalDefaultFields(const JournalLayout& layout)
{
    const bool full = layout.threeLines;
    const bool rate = layout.extra == JournalLayout::Extra::Rate;
    const bool rounding = layout.extra == JournalLayout::Extra::Rounding;
    // line1 collects the item-line columns. In the one-line layout it holds only the first line's
    // title, document number and text. In the three-line layout it holds all three lines, each
    // followed by its amount and, with the rate, its forint equivalent.
    QList<JournalField> line1{F::Title1, F::DocumentNumber1, F::Text1};
    if (full) {
        line1 << F::Amount1;
        if (rate) {
            line1 << F::Amount1Base;
        }
        line1 << F::Title2 << F::DocumentNumber2 << F::Text2 << F::Amount2;
        if (rate) {
            line1 << F::Amount2Base;
        }
        line1 << F::Title3 << F::DocumentNumber3 << F::Text3 << F::Amount3;
        if (rate) {
            line1 << F::Amount3Base;
        }
    }
    // The item columns go before the amounts in the one-line layout and after them in the
    // three-line one. Example, one line with the rate: Date, Number, Partner, Title1,
    // DocumentNumber1, Text1, Receipt, Payment, Balance, Rate, AmountTotalBase, Attachments.
    QList<JournalField> result{F::Date, F::Number, F::Partner};
    if (!full) {
        result << line1;
    }
    result << F::Receipt << F::Payment << F::Balance;
    if (rate) {
        result << F::Rate;
        if (!full) {
            // The whole voucher's forint equivalent is a default column only with one line; with
            // three lines each line carries its own.
            result << F::AmountTotalBase;
        }
    }
    if (rounding) {
        result << F::Rounding;
    }
    if (full) {
        result << line1;
    }
    result << F::Attachments;
    return result;
}

QString JournalFieldCaption(JournalField field, const JournalLayout& layout)
{
    // Only the line-1 text columns are renamed here, because the line-1 amount and forint columns
    // already say "(1)" in the table. Every other field keeps its table caption.
    if (layout.threeLines) {
        switch (field) {
        case F::Title1:
            return QStringLiteral("Jogcím (1)");
        case F::DocumentNumber1:
            return QStringLiteral("Bizonylatszám (1)");
        case F::Text1:
            return QStringLiteral("Szöveg (1)");
        default:
            break;
        }
    }
    return JournalFieldInfoOf(field).caption;
}

int JournalFieldLine(JournalField f)
{
    // Line-1 columns fall to the default together with the non-line columns, so a result of 0 does
    // not tell them apart.
    switch (f) {
    case JournalField::Title2:
    case JournalField::DocumentNumber2:
    case JournalField::Text2:
    case JournalField::Amount2:
    case JournalField::Amount2Base:
        return 1;
    case JournalField::Title3:
    case JournalField::DocumentNumber3:
    case JournalField::Text3:
    case JournalField::Amount3:
    case JournalField::Amount3Base:
        return 2;
    default:
        return 0;
    }
}

} // namespace kasszel
