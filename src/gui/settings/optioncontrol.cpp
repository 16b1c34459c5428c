/*
 * Turns a settings Option into an OptionControl, which holds a widget plus load and value closures
 * that convert between the option's stored string and the widget's state. MakeOptionControl
 * dispatches on the option type to one builder per kind, and each builder connects a widget signal
 * to the `changed` callback. Most of these signals fire only on user action, so load does not
 * count as an edit; the colour field's colourChanged also fires when load sets a different colour.
 * The closures hold the Option by pointer, so the Option must outlive the control. Only the tray
 * builder fills showTraysOf.
 */
#include "optioncontrol.h"

#include "backup/backupsettings.h"
#include "colourfield.h"
#include "context/runtimecontext.h"
#include "gui/common/palette.h"
#include "print/output/printjob.h"
#include "settings/settingkeys.h"
#include "settingspages/settingseditor.h"
#include "settingspages/settingspages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kasszel {

namespace {
// These are the stored forms of a checked and an unchecked flag; kZero is also what an emptied
// number field becomes.
const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

QLabel* captionLabel(const Option& option, QWidget* parent)
{
    // Returns null for an option without a caption, which is what OptionControl::label expects
    // when there is nothing to show beside the control.
    return option.caption.isEmpty() ? nullptr : new QLabel(option.caption, parent);
}

// Runs `action` when the watched field is clicked or typed into (Tab and Enter still move on).
class ClickFilter : public QObject {
  public:
    ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action))
    {
    }

  protected:
    // Returning true swallows the event, so the read-only field never acts on the click or the key
    // itself. Only the listed navigation, help and escape keys pass through, and any other key
    // opens the chooser.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_action();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
                key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_F10 && key != Qt::Key_F1) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_action;
};

// Labels and values are parallel lists; values needs at least as many entries as labels, because
// at() is indexed by the label's position.
void comboItems(QComboBox* box, const QStringList& labels, const QStringList& values)
{
    box->clear();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        box->addItem(labels.at(i), values.at(i));
    }
}

// Selects the item of a stored value, else the first.
void selectValue(QComboBox* box, const QString& stored)
{
    // findData gives -1 for a value that is not in the box; taking the maximum with 0 selects the
    // first item instead.
    box->setCurrentIndex(std::max(box->findData(stored), 0));
}

OptionControl textControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* edit = new QLineEdit(parent);
    // A limit with its own message is told on saving; the others are kept while typing.
    if (option.maximum > 0 && option.limitMessage.isEmpty()) {
        edit->setMaxLength(option.maximum);
    }
    // A limit above 40 gets the wider field: a maximum of 50 gives 380 pixels, while 40 or no
    // limit (0) gives 240.
    edit->setMinimumWidth(option.maximum > 40 ? 380 : 240);
    QObject::connect(edit, &QLineEdit::textEdited, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            edit,
            edit,
            [edit](const QString& v) { edit->setText(v); },
            [edit] { return edit->text(); },
            {}};
}

OptionControl numberControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* edit = new QLineEdit(parent);
    // The digit count is the length of the maximum written in decimal: a maximum of 250 gives 3,
    // so the pattern "[0-9]{0,3}" and a length limit of 3 apply. This bounds the number of digits,
    // not the value.
    const int digits = int(QString::number(option.maximum).size());
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
    edit->setMaxLength(digits);
    // The width fits four zeros plus padding, whatever the digit count.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // An emptied field reads "0" when left.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (edit->text().isEmpty()) {
            edit->setText(kZero);
        }
    });
    QObject::connect(edit, &QLineEdit::textEdited, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            edit,
            edit,
            [edit](const QString& v) { edit->setText(v); },
            [edit] { return edit->text(); },
            {}};
}

OptionControl flagControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* box = new QCheckBox(option.caption, parent);
    // An InvertedFlag stores "0" for a checked box; on load, any string other than `on`, including
    // an empty one, leaves the box unchecked.
    const QString on = option.type == OptionType::InvertedFlag ? kZero : kOne;
    const QString off = option.type == OptionType::InvertedFlag ? kOne : kZero;
    QObject::connect(box, &QCheckBox::clicked, parent, [changed] { changed(); });
    return {&option,
            nullptr,
            box,
            box,
            [box, on](const QString& v) { box->setChecked(v == on); },
            [box, on, off] { return box->isChecked() ? on : off; },
            {}};
}

OptionControl partsControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QCheckBox*> boxes;
    // One box is made per choice, in choice order, so index i in boxes matches choices[i] in both
    // closures.
    for (const OptionChoice& part : option.choices) {
        auto* box = new QCheckBox(part.label, holder);
        layout->addWidget(box);
        boxes.append(box);
        QObject::connect(box, &QCheckBox::clicked, parent, [changed] { changed(); });
    }
    const Option* o = &option;
    return {&option,
            nullptr,
            holder,
            boxes.first(),
            [o, boxes](const QString& v) {
                for (qsizetype i = 0; i < boxes.size(); ++i) {
                    // Whether each box is checked is decided by Option::hasPart on the stored
                    // string.
                    boxes[i]->setChecked(o->hasPart(v, o->choices[i].value));
                }
            },
            [o, boxes] {
                // Joins the values of the checked choices in choice order: with choices "A", "B"
                // and "C" and boxes A and C checked, the result is "AC". With no box checked it is
                // an empty string.
                QString v;
                for (qsizetype i = 0; i < boxes.size(); ++i) {
                    if (boxes[i]->isChecked()) {
                        v += o->choices[i].value;
                    }
                }
                return v;
            },
            {}};
}

// A choice without a caption of its own is a column of radio buttons; otherwise a list.
OptionControl choiceControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    const Option* o = &option;
    if (option.caption.isEmpty()) {
        auto* holder = new QWidget(parent);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(holder);
        for (qsizetype i = 0; i < option.choices.size(); ++i) {
            auto* radio = new QRadioButton(option.choices[i].label, holder);
            // Each button's id is its choice index, so checkedId maps straight back into
            // option.choices.
            group->addButton(radio, int(i));
            layout->addWidget(radio);
        }
        QObject::connect(group, &QButtonGroup::idClicked, parent, [changed] { changed(); });
        return {&option,
                nullptr,
                holder,
                group->button(0),
                [o, group](const QString& v) { group->button(o->choiceIndex(v))->setChecked(true); },
                [o, group] { return o->choices.value(std::max(group->checkedId(), 0)).value; },
                {}};
    }
    auto* box = new QComboBox(parent);
    for (const OptionChoice& c : option.choices) {
        box->addItem(c.label, c.value);
    }
    // activated fires only on a user pick, so setCurrentIndex in load does not call `changed`.
    QObject::connect(box, &QComboBox::activated, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            box,
            box,
            [o, box](const QString& v) { box->setCurrentIndex(o->choiceIndex(v)); },
            [box] { return box->currentData().toString(); },
            {}};
}

OptionControl colourControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* field = new ColourField(parent);
    field->setObjectName(option.key);
    QObject::connect(field, &ColourField::colourChanged, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            field,
            field,
            [field](const QString& v) { field->setColour(FromWindowsColour(v.toInt())); },
            [field] { return QString::number(ToWindowsColour(field->colour())); },
            {}};
}

// The backup folder is chosen, never typed; a relative stored value lies in the base folder.
OptionControl folderControl(const Option& option, RuntimeContext& ctx, QWidget* parent,
                            const std::function<void()>& changed)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    // Narrow enough for the handling page to fit a 1024-pixel screen.
    edit->setMinimumWidth(150);
    // The stored value is shared by the click handler, load and value. value gives back the raw
    // stored string, while the edit shows the path resolved for display. The shared_ptr keeps the
    // string alive as long as any of these closures exists.
    auto stored = std::make_shared<QString>();
    RuntimeContext* context = &ctx;
    edit->installEventFilter(new ClickFilter(edit, [edit, stored, context, changed] {
        context->messages->showInfo(settingsmessages::backupFolderHint);
        // The directory dialog starts at the shown path; cancelling returns an empty string, which
        // leaves the value and the edit unchanged.
        const QString chosen = QFileDialog::getExistingDirectory(edit, QString(), edit->text());
        if (!chosen.isEmpty()) {
            *stored = QDir::cleanPath(chosen);
            edit->setText(QDir::toNativeSeparators(*stored));
            changed();
        }
    }));
    return {&option,
            captionLabel(option, parent),
            edit,
            edit,
            [edit, stored, context](const QString& v) {
                *stored = v;
                // Only the display is resolved through AutomaticBackupFolderPath; the stored
                // string keeps its original form.
                edit->setText(QDir::toNativeSeparators(settingkeys::AutomaticBackupFolderPath(v, *context)));
            },
            [stored] { return *stored; },
            {}};
}

// The installed fonts and the design font, which prints through its metric twin where it is
// not installed; an unknown stored font shows the design font.
OptionControl fontControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* box = new QComboBox(parent);
    QStringList families = QFontDatabase::families();
    // The design font is put first when it is not installed, so the list always offers it.
    if (!families.contains(settingkeys::kDesignFont)) {
        families.prepend(settingkeys::kDesignFont);
    }
    comboItems(box, families, families);
    QObject::connect(box, &QComboBox::activated, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            box,
            box,
            [box](const QString& v) {
                const int index = box->findData(v);
                // A stored font that is not in the list falls back to the design font's entry, and
                // to the first item if that entry cannot be found.
                box->setCurrentIndex(index >= 0 ? index
                                                : std::max(box->findData(settingkeys::kDesignFont), 0));
            },
            [box] { return box->currentData().toString(); },
            {}};
}

OptionControl printerControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* box = new QComboBox(parent);
    // The first entry is the default-printer value, and the printer named "Screen" is left out of
    // the list.
    QStringList values{settingkeys::kDefaultPrinterName};
    for (const QString& name : InstalledPrinterNames()) {
        if (name != QLatin1String("Screen")) {
            values.append(name);
        }
    }
    QStringList labels;
    for (const QString& v : values) {
        labels.append(PrinterDisplayName(v));
    }
    comboItems(box, labels, values);
    QObject::connect(box, &QComboBox::activated, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            box,
            box,
            [box](const QString& v) { selectValue(box, v); },
            [box] { return box->currentData().toString(); },
            {}};
}

OptionControl trayControl(const Option& option, QWidget* parent, const std::function<void()>& changed)
{
    auto* box = new QComboBox(parent);
    // Refilling keeps the current tray when the new printer offers it; otherwise selectValue falls
    // back to the first item, which is the default entry.
    auto fill = [box](const QString& printer) {
        const QString current = box->currentData().toString();
        QStringList values{settingkeys::kDefaultPrinterName};
        values += PrinterTrays(printer);
        QStringList labels;
        for (const QString& v : values) {
            labels.append(PrinterDisplayName(v));
        }
        comboItems(box, labels, values);
        selectValue(box, current);
    };
    // Until showTraysOf is called, the list holds the trays of the default printer.
    fill(settingkeys::kDefaultPrinterName);
    QObject::connect(box, &QComboBox::activated, parent, [changed] { changed(); });
    return {&option,
            captionLabel(option, parent),
            box,
            box,
            [box](const QString& v) { selectValue(box, v); },
            [box] { return box->currentData().toString(); },
            fill};
}
} // namespace

OptionControl MakeOptionControl(const Option& option, RuntimeContext& ctx, QWidget* parent,
                                const std::function<void()>& changed)
{
    OptionControl control;
    switch (option.type) {
    case OptionType::Text:
        control = textControl(option, parent, changed);
        break;
    case OptionType::Number:
        control = numberControl(option, parent, changed);
        break;
    case OptionType::Flag:
    case OptionType::InvertedFlag:
        control = flagControl(option, parent, changed);
        break;
    case OptionType::Parts:
        control = partsControl(option, parent, changed);
        break;
    case OptionType::Choice:
        control = choiceControl(option, parent, changed);
        break;
    case OptionType::Colour:
        control = colourControl(option, parent, changed);
        break;
    case OptionType::Folder:
        control = folderControl(option, ctx, parent, changed);
        break;
    case OptionType::Font:
        control = fontControl(option, parent, changed);
        break;
    case OptionType::Printer:
        control = printerControl(option, parent, changed);
        break;
    case OptionType::Tray:
        control = trayControl(option, parent, changed);
        break;
    }
    // Stored layouts and tests find a control by its key.
    control.focus->setObjectName(option.key);
    return control;
}

} // namespace kasszel
