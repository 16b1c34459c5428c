#pragma once

#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kasszel {

class AmountEdit;
class DateEdit;
class LookupEdit;

// The controls of the voucher editor and their two arrangements: one item line with its
// fields under each other, or three item lines in columns with the totals. Only placement
// lives here; what the fields mean is the editor's business.
class VoucherLayout : public QWidget {
    Q_OBJECT
  public:
    explicit VoucherLayout(QWidget* parent = nullptr);

    void setThreeLines(bool three);
    bool threeLines() const { return m_threeLines; }
    // The rate row is hidden for forint registers and when rates are not recorded; the
    // attachment row then moves up into its place.
    void setRateRowVisible(bool visible);
    bool rateRowVisible() const { return m_rateRowVisible; }
    // "Kerekítés:" belongs to forint registers only.
    void setRoundingVisible(bool visible);

    QLabel* heading = nullptr;      // the window caption, repeated in the header
    QLabel* numberLabel = nullptr;  // "Sorszám: ..."
    QLabel* registerName = nullptr; // MEGNEVEZES
    QLabel* dateCaption = nullptr;  // "Befizetés dátuma:" / "Kiadás dátuma:"
    DateEdit* dateEdit = nullptr;
    QLabel* balanceLabel = nullptr; // "napi záróegyenleg: ..."
    QLabel* nameCaption = nullptr;  // "Összeg befizetője:" / "Összeg átvevője:"
    LookupEdit* nameEdit = nullptr;
    std::array<LookupEdit*, 3> titleEdits{};
    std::array<QLineEdit*, 3> documentEdits{};
    std::array<LookupEdit*, 3> textEdits{};
    std::array<AmountEdit*, 3> amountEdits{};
    QLabel* totalCaption = nullptr; // "ÖSSZESEN:"
    QLabel* totalLabel = nullptr;
    QLabel* roundingCaption = nullptr; // "Kerekítés:"
    QLabel* roundingLabel = nullptr;
    QLabel* singleRounding = nullptr; // "(Kerekítés: 2 Ft)" beside the one amount
    QLabel* rateCaption = nullptr;    // "EUR árfolyam:"
    AmountEdit* rateEdit = nullptr;
    QToolButton* newRateButton = nullptr;
    QLabel* forintLabel = nullptr; // "(12 345 Ft)"
    QSpinBox* attachmentsEdit = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* viewButton = nullptr;

    // The fields in their tab order for the current arrangement.
    QList<QWidget*> tabOrder() const;

  private:
    void arrange();

    QGridLayout* m_lines = nullptr;
    QGridLayout* m_bottom = nullptr;
    QList<QLabel*> m_lineCaptions;   // "Jogcím:" ... beside the one line
    QList<QLabel*> m_columnCaptions; // "Jogcím:" ... above the three lines
    QList<QLabel*> m_lineNumbers;    // "1." "2." "3." before the three lines
    QLabel* m_attachmentCaption = nullptr;
    QLabel* m_attachmentHint = nullptr;
    bool m_threeLines = false;
    bool m_rateRowVisible = true;
    bool m_roundingVisible = true;
};

} // namespace kasszel
