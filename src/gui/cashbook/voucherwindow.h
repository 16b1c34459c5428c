#pragma once

#include "cashbook/vouchereditor.h"
#include "gui/common/kasszeldialog.h"

namespace kasszel {

class VoucherLayout;

// The voucher editor window: the controls of VoucherLayout bound to a VoucherEditor, which
// holds every rule (checks, numbering, totals, messages). The window pushes each edit into
// the editor and shows what it answers.
class VoucherWindow : public KasszelDialog {
    Q_OBJECT
  public:
    VoucherWindow(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId = 0,
                  qint64 copySourceId = 0, QWidget* parent = nullptr);

    // Loads the register and the voucher; false when the window must not be shown (the
    // voucher to modify was deleted meanwhile, and the warning was shown).
    bool load();

    // Every field shown again from the editor (after the editor was changed directly).
    void fillFields();
    // The date field, or the name when the date cannot be changed (strict mode).
    void focusFirstField();

    VoucherEditor& editor() { return m_editor; }
    VoucherLayout* view() const { return m_view; }
    qint64 lastSavedId() const { return m_editor.lastSavedId(); }

    void reject() override;

  Q_SIGNALS:
    // A voucher was stored (the main window refreshes its balance).
    void voucherSaved(qint64 id);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bind();
    void showComputed();
    void arrange();
    void focusField(VoucherField field);
    QWidget* widgetOf(VoucherField field) const;
    void save();
    void toggleView();
    void dateLeft();
    void rateLeft();

    VoucherEditor m_editor;
    VoucherLayout* m_view;
    bool m_filling = false;
};

// What the caller of the editor learns: whether it closed with OK, and the last voucher saved
// (continuous recording closes with Cancel after saving some).
struct VoucherEditorRun {
    bool accepted = false;
    qint64 lastSavedId = 0;
    bool anySaved() const { return accepted || lastSavedId != 0; }
};

// Opens the editor modally for a new voucher (voucherId 0), a copy (copySourceId) or a
// modification, once the action's check allows it (a refusal is shown instead); `onSaved` runs
// after each stored voucher.
VoucherEditorRun RunVoucherEditor(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId,
                                  qint64 copySourceId, QWidget* parent,
                                  const std::function<void()>& onSaved = {});

} // namespace kasszel
