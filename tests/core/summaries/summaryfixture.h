/*
 * Builds a company with five registers, four exchange rates and receipts and payments spread over
 * two years, two of them voided, through CashbookFixture, and mirrors each register, voucher and
 * rate into plain lists. Summary tests read the database through the code under test and recompute
 * the same figures from registers, entries and rates with simple loops. Vouchers are all added
 * first and voided afterwards by their index in entries, which m_ids maps to the database id.
 */
#pragma once

#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cmath>
#include <stdexcept>

namespace kasszel::test {

// A company of five registers with the vouchers of two years, and the same vouchers kept as a
// plain list, so the tests compute every summary again with simple loops and compare.
class SummaryFixture {
  public:
    // opening is the starting balance in the register's own currency, openingBase the value given
    // for it in the base currency.
    struct Register {
        int id = 0;
        QString name;
        QString currency;
        Money opening;
        Money openingBase;
    };
    // Each voucher fills exactly one of receipt and payment and leaves the other zero; voided is
    // set only by voidEntry.
    struct Entry {
        int registerId = 0;
        QDate date;
        Money receipt;
        Money payment;
        double rate = 1.0;
        bool voided = false;
        QString partner;
        QString title2; // the title of a second item line, when it has one
    };
    struct Rate {
        QString currency;
        QDate date;
        double value = 0;
    };

    explicit SummaryFixture(DbEngine engine) : m_f(engine)
    {
        // Only the registers made here, so the loops know every one of them.
        db().exec(QStringLiteral("delete from penztarak"));
        forint = addRegister(QStringLiteral("Házipénztár"), QStringLiteral("Ft"), 0, ft(50000), ft(50000));
        euro =
            addRegister(QStringLiteral("Euró"), QStringLiteral("EUR"), 2, Money::fromWhole(100), ft(39000));
        huf = addRegister(QStringLiteral("bolti kassza"), QStringLiteral("huf"), 0, ft(1000), ft(1000));
        // The dollar register gets no vouchers and the franc register gets no rate, so summaries
        // meet a foreign register that never moves and one without any rate.
        dollar =
            addRegister(QStringLiteral("Dollár"), QStringLiteral("USD"), 2, Money::fromWhole(200), ft(70000));
        franc =
            addRegister(QStringLiteral("Frank"), QStringLiteral("CHF"), 2, Money::fromWhole(10), ft(3500));

        addRate(QStringLiteral("EUR"), d(2024, 1, 1), 390.12);
        addRate(QStringLiteral("EUR"), d(2024, 3, 10), 395.5);
        addRate(QStringLiteral("EUR"), d(2024, 6, 30), 401.2345);
        addRate(QStringLiteral("USD"), d(2024, 9, 1), 360.0);

        // The company's first voucher comes on 15 March of a leap year.
        add(forint, VoucherType::Receipt, d(2024, 3, 15), ft(10000), 1.0, QStringLiteral("Kovács Béla"));
        add(forint, VoucherType::Payment, d(2024, 3, 15), ft(2500), 1.0, QStringLiteral("Kovács Béláné"));
        add(euro, VoucherType::Receipt, d(2024, 3, 15), Money::fromUnits(123400), 390.5,
            QStringLiteral("Nagy Kft."));
        add(euro, VoucherType::Payment, d(2024, 3, 16), Money::fromUnits(55500), 391.25,
            QStringLiteral("Kovács Béla"));
        add(huf, VoucherType::Receipt, d(2024, 3, 20), ft(1500), 1.0, QStringLiteral("Nagy Kft."));
        add(forint, VoucherType::Receipt, d(2024, 4, 2), ft(7001), 1.0, QStringLiteral("Nagy Kft."),
            QStringLiteral("Bérleti díj"));
        add(franc, VoucherType::Receipt, d(2024, 4, 10), Money::fromWhole(50), 410.0,
            QStringLiteral("Szabó Anna"));
        // Voiding waits until every voucher is added; the returned indexes pick the two to void.
        const int voidedEuro = add(euro, VoucherType::Receipt, d(2024, 5, 1), Money::fromWhole(1000), 400.0,
                                   QStringLiteral("Nagy Kft."));
        const int voidedForint =
            add(forint, VoucherType::Payment, d(2024, 6, 30), ft(1200), 1.0, QStringLiteral("Kovács Béla"));
        add(forint, VoucherType::Receipt, d(2024, 7, 1), ft(333), 1.0, QStringLiteral("Szabó Anna"));
        add(euro, VoucherType::Receipt, d(2024, 7, 10), Money::fromUnits(1000100), 401.2345,
            QStringLiteral("Szabó Anna"));
        add(euro, VoucherType::Payment, d(2024, 12, 31), Money::fromUnits(33300), 402.5,
            QStringLiteral("Kovács Béla"));
        add(forint, VoucherType::Receipt, d(2025, 1, 5), ft(100), 1.0, QStringLiteral("Kovács Béla"));
        add(euro, VoucherType::Payment, d(2025, 2, 1), Money::fromUnits(10000), 405.0,
            QStringLiteral("Nagy Kft."));
        voidEntry(voidedEuro);
        voidEntry(voidedForint);
    }

    Database& db() { return m_f.db(); }
    CashbookFixture& cashbook() { return m_f; }

    int forint = 0;
    int euro = 0;
    int huf = 0;
    int dollar = 0;
    int franc = 0;
    QList<Register> registers;
    QList<Entry> entries;
    QList<Rate> rates;

    // Linear search over the mirrored registers; an id not created here throws logic_error.
    const Register& registerOf(int id) const
    {
        for (const Register& r : registers) {
            if (r.id == id) {
                return r;
            }
        }
        throw std::logic_error("no such register");
    }

    // A voucher in forints the plain way: the product rounded half away from zero.
    static Money forintValue(const Entry& e)
    {
        // units() times the rate divided by kScale gives the forint amount as a double; llround
        // rounds halves away from zero, so a net payment of exactly half a forint becomes minus
        // one.
        const double units = double((e.receipt - e.payment).units()) * e.rate / Money::kScale;
        return Money::fromWhole(std::llround(units));
    }

    // Saves the voucher through the cashbook fixture, then writes the rate and second title
    // straight into the row, since saveVoucher takes neither; an empty title2 is stored as NULL
    // rather than an empty string. Returns the index of the new entry, not the database id.
    int add(int registerId, VoucherType type, const QDate& date, Money amount, double rate,
            const QString& partner, const QString& title2 = QString())
    {
        const qint64 id = m_f.saveVoucher(registerId, type, date, amount, partner);
        db().exec(QStringLiteral("update penzmozgasok set arfolyam=?,jogcim2=? where id=?"),
                  {rate, title2.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(title2), id});
        Entry e;
        e.registerId = registerId;
        e.date = date;
        (type == VoucherType::Receipt ? e.receipt : e.payment) = amount;
        e.rate = rate;
        e.partner = partner;
        e.title2 = title2;
        entries << e;
        m_ids << id;
        return int(entries.size() - 1);
    }
    void voidEntry(int index)
    {
        const qint64 id = m_ids[index];
        // Voids through VoidVoucherRow with the row's build number and throws if it is refused, so
        // a fixture whose setup failed never reaches a test.
        if (!VoidVoucherRow(db(), id, m_f.buildNo(id)).done) {
            throw std::runtime_error("void refused");
        }
        entries[index].voided = true;
    }

  private:
    int addRegister(const QString& name, const QString& currency, int decimals, Money opening,
                    Money openingBase)
    {
        RegisterSetup s;
        s.name = name;
        s.currency = currency;
        s.decimals = decimals;
        s.opening = opening;
        s.openingBase = openingBase;
        const int id = m_f.addRegister(s);
        // Mirrors the register so registerOf can find it by the id the database assigned.
        registers << Register{id, name, currency, opening, openingBase};
        return id;
    }
    void addRate(const QString& currency, const QDate& date, double value)
    {
        m_f.addRate(currency, date, value);
        rates << Rate{currency, date, value};
    }

    CashbookFixture m_f;
    // Database ids in the same order as entries, so an entry index finds its row.
    QList<qint64> m_ids;
};

} // namespace kasszel::test
