#pragma once

#include <QString>

namespace kasszel {

// The denominations of a forint register, of euro and of dollar registers, offered to new ones.
inline const QString kForintDenominations =
    QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5");
inline const QString kEuroDenominations =
    QStringLiteral("500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01");
inline const QString kDollarDenominations =
    QStringLiteral("100000,10000,5000,1000,500,100,50,20,10,5,2,1,0.5,0.25,0.1,0.05,0.01");

// The denominations offered to a new register of `currency`: the forint, euro or dollar list
// (compared ignoring case; empty for any other currency). The coins below one unit are left
// out while the register does not handle small change, which would refuse them.
QString ProposedDenominations(const QString& currency, bool smallChange);

// What is wrong with a register's list of denominations ("1000,500,0.5"), or empty when
// nothing is. Blanks are ignored; a decimal point needs small change handling.
QString DenominationsProblem(const QString& denominations, bool smallChange);

} // namespace kasszel
