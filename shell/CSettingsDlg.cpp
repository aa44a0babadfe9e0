// SPDX-License-Identifier: MIT
#include "shell/CSettingsDlg.h"

#include "model/SettingTable.h"
#include "run/SettingsForm.h"
#include "shell/DialogUnits.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace pelloria {

namespace {

// Both sizes are in dialog units; CreateControls turns them into pixels through DialogUnits, so
// the dialog scales with its font.
constexpr int DialogWidthDlu = 210;
constexpr int DialogHeightDlu = 217;

// Translated at each call rather than held in a static, so the text follows the translator
// installed at that moment.
QString IntegerMessage()
{
    return QCoreApplication::translate("CSettingsDlg", "整数を入力してください。");
}

QString RangeMessage(std::int32_t lowest, std::int32_t highest)
{
    return QCoreApplication::translate("CSettingsDlg", "%1 から %2 までの整数を入力してください。")
        .arg(lowest)
        .arg(highest);
}

} // namespace

// One row ties an edit field to the dialog member that holds its value and the world member it
// sets. A row's position is also its index in Fields, so every lookup by position must use this
// table's order. A new setting needs a row here, a larger FIELD_COUNT and a field() call in
// CreateControls.
const std::array<CSettingsDlg::Exchange, CSettingsDlg::FIELD_COUNT> CSettingsDlg::Exchanges{{
    {IDC_C_COUNT, "IDC_C_COUNT", &CSettingsDlg::CCount, &CBowlWorld::CBowlInitialCount},
    {IDC_P_COUNT, "IDC_P_COUNT", &CSettingsDlg::PCount, &CBowlWorld::PBowlInitialCount},
    {IDC_C_LIFE, "IDC_C_LIFE", &CSettingsDlg::CLife, &CBowlWorld::CBowlInitialLife},
    {IDC_C_GAIN, "IDC_C_GAIN", &CSettingsDlg::CGain, &CBowlWorld::CBowlGain},
    {IDC_C_BREED, "IDC_C_BREED", &CSettingsDlg::CBreed, &CBowlWorld::CBowlBreedLife},
    {IDC_P_BREED, "IDC_P_BREED", &CSettingsDlg::PBreed, &CBowlWorld::PBowlBreedSpeed},
    {IDC_C_SPEED, "IDC_C_SPEED", &CSettingsDlg::CSpeed, &CBowlWorld::CBowlSpeed},
    {IDC_P_SPEED, "IDC_P_SPEED", &CSettingsDlg::PSpeed, &CBowlWorld::PBowlSpeed},
    {IDC_P_LIMIT, "IDC_P_LIMIT", &CSettingsDlg::PLimit, &CBowlWorld::PBowlLimit},
    {IDC_INTERVAL, "IDC_INTERVAL", &CSettingsDlg::Interval, &CBowlWorld::StepInterval},
}};

// Throws for an unknown identifier, where Field returns null: the caller here is the dialog's own
// layout code, which must name a real field.
const CSettingsDlg::Exchange& CSettingsDlg::ExchangeOf(int id)
{
    for (const Exchange& exchange : Exchanges) {
        if (exchange.Id == id) {
            return exchange;
        }
    }
    throw std::invalid_argument("not a field of the settings dialog");
}

// Finds the row by comparing member pointers. The result indexes Exchanges and Fields alike, which
// is how accept gets from a setting to its edit control.
std::size_t CSettingsDlg::IndexOf(std::int32_t CBowlWorld::*setting)
{
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        if (Exchanges[i].Setting == setting) {
            return i;
        }
    }
    throw std::invalid_argument("not a setting of the settings dialog");
}

// Changes only the ten members, not the edit controls; their text follows when exec calls
// UpdateFields.
void CSettingsDlg::Load(const CBowlWorld& world)
{
    for (const Exchange& exchange : Exchanges) {
        this->*exchange.Value = SettingsForm::Shown(SettingTable::Of(exchange.Setting), world);
    }
}

// Values has already multiplied by each setting's Multiple, so the results go into the world as
// they are. Scaling again here would store them too large.
void CSettingsDlg::Store(CBowlWorld& world) const
{
    for (const SettingValue& value : Values()) {
        world.*(value.Setting->Field) = value.Value;
    }
}

std::vector<SettingValue> CSettingsDlg::Values() const
{
    std::vector<SettingValue> values;
    for (const Exchange& exchange : Exchanges) {
        const SettingSpec& setting = SettingTable::Of(exchange.Setting);
        // The member counts in units of Multiple: with a Multiple of 10, a held 5 is handed on as
        // 50.
        values.push_back({&setting, this->*exchange.Value * setting.Multiple});
    }
    return values;
}

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QCoreApplication::translate("CSettingsDlg", "設定"));
    // The font must be set before the controls are created, because CreateControls measures its
    // units from font().
    setFont(DialogUnits::DialogFont());
    CreateControls();
}

void CSettingsDlg::CreateControls()
{
    const DialogUnits units(font());
    setFixedSize(units.X(DialogWidthDlu), units.Y(DialogHeightDlu));

    // Created in resource order, which is also the tab order: the buttons, then
    // the fields by identifier.
    const auto button = [&](const QString& text, const char* name, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(units.Rect(x, 196, 50, 14));
        return b;
    };
    // Creates an edit control and files it under the index of its row. Each row needs exactly one
    // call: UpdateFields and accept use every entry of Fields without a null check.
    const auto field = [&](int id, int x, int y) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(units.Rect(x, y, 40, 14));
        for (std::size_t i = 0; i < Exchanges.size(); ++i) {
            if (Exchanges[i].Id == id) {
                edit->setObjectName(QString::fromLatin1(Exchanges[i].Name));
                Fields[i] = edit;
            }
        }
    };
    // A field's label: its name and its range.
    const auto label = [&](const QString& name, int id, int x, int y, int width) {
        // The range in the text comes from SettingsForm, the class that also checks the input, so
        // it is not typed a second time here.
        const SettingSpec& setting = SettingTable::Of(ExchangeOf(id).Setting);
        auto* l = new QLabel(QCoreApplication::translate("CSettingsDlg", "%1(%2～%3)")
                                 .arg(name)
                                 .arg(SettingsForm::Lowest(setting))
                                 .arg(SettingsForm::Highest(setting)),
                             this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A fallback font may set the text wider or taller than the box the
        // layout gives it; the label grows rather than cut its closing bracket.
        QRect box = units.Rect(x, y, width, 8);
        // expandedTo takes the larger of each dimension on its own: a box of 60 by 10 with a hint
        // of 72 by 9 becomes 72 by 10.
        box.setSize(box.size().expandedTo(l->sizeHint()));
        l->setGeometry(box);
    };
    const auto group = [&](const QString& title, int x, int y, int width, int height) {
        auto* g = new QGroupBox(title, this);
        g->setGeometry(units.Rect(x, y, width, height));
        g->setFocusPolicy(Qt::NoFocus);
        // A frame drawn behind the fields, not a container: it must not take their
        // clicks.
        g->lower();
    };

    OkButton = button(QStringLiteral("OK"), "IDOK", 78);
    // As the default button, OK is also pressed by Enter while an edit field has the focus, so
    // Enter runs the check too.
    OkButton->setDefault(true);
    CancelButton = button(QCoreApplication::translate("CSettingsDlg", "ｷｬﾝｾﾙ"), "IDCANCEL", 153);
    field(IDC_C_COUNT, 123, 27);
    field(IDC_P_COUNT, 19, 29);
    label(QCoreApplication::translate("CSettingsDlg", "初期数"), IDC_P_COUNT, 16, 18, 47);
    label(QCoreApplication::translate("CSettingsDlg", "初期数"), IDC_C_COUNT, 120, 16, 47);
    group(QStringLiteral("PBOWL"), 7, 6, 92, 146);
    group(QStringLiteral("CBOWL"), 111, 5, 92, 180);
    label(QCoreApplication::translate("CSettingsDlg", "スピード"), IDC_P_SPEED, 16, 49, 46);
    label(QCoreApplication::translate("CSettingsDlg", "スピード"), IDC_C_SPEED, 120, 49, 46);
    label(QCoreApplication::translate("CSettingsDlg", "動作間隔"), IDC_INTERVAL, 16, 157, 50);
    label(QCoreApplication::translate("CSettingsDlg", "初期ＬＩＦＥ"), IDC_C_LIFE, 120, 82, 59);
    field(IDC_C_LIFE, 122, 93);
    label(QCoreApplication::translate("CSettingsDlg", "ＬＩＦＥ増加率"), IDC_C_GAIN, 120, 116, 66);
    field(IDC_C_GAIN, 123, 126);
    label(QCoreApplication::translate("CSettingsDlg", "増加可能ＬＩＦＥ"), IDC_C_BREED, 119, 148,
          73);
    field(IDC_C_BREED, 122, 160);
    field(IDC_P_BREED, 18, 93);
    label(QCoreApplication::translate("CSettingsDlg", "増加速度"), IDC_P_BREED, 16, 83, 57);
    field(IDC_P_SPEED, 18, 61);
    field(IDC_INTERVAL, 19, 169);
    field(IDC_C_SPEED, 122, 60);
    label(QCoreApplication::translate("CSettingsDlg", "上限数"), IDC_P_LIMIT, 15, 115, 47);
    field(IDC_P_LIMIT, 18, 125);

    // OK goes through the overridden accept and its checks. Cancel uses QDialog's reject, which
    // leaves the ten members untouched.
    connect(OkButton, &QPushButton::clicked, this, &CSettingsDlg::accept);
    connect(CancelButton, &QPushButton::clicked, this, &CSettingsDlg::reject);
    OkButton->setFocus();
}

// Returns null for an identifier that has no row, so a caller must check before using the result.
QLineEdit* CSettingsDlg::Field(int id) const
{
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        if (Exchanges[i].Id == id) {
            return Fields[i];
        }
    }
    return nullptr;
}

// Rewrites the text from the members before every run, so whatever was typed in an earlier
// cancelled run is gone, and puts the focus back on OK.
int CSettingsDlg::exec()
{
    UpdateFields();
    OkButton->setFocus();
    return QDialog::exec();
}

void CSettingsDlg::UpdateFields()
{
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        Fields[i]->setText(QString::number(this->*Exchanges[i].Value));
    }
}

// Works in two passes: every text goes into the form first, and the members are assigned only
// after the whole form has passed. A bad last field therefore leaves the first nine values
// unchanged too.
void CSettingsDlg::accept()
{
    SettingsForm form;
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        // The form reads ASCII blanks, signs and digits only, so reading the UTF-8
        // form gives what reading the characters would.
        form.SetText(SettingTable::Of(Exchanges[i].Setting), Fields[i]->text().toStdString());
    }
    if (const std::optional<SettingsForm::FieldProblem> problem = form.Check()) {
        QMessageBox::warning(this, QStringLiteral("Pelloria"),
                             problem->Problem == SettingsForm::FieldProblem::NotInteger
                                 ? IntegerMessage()
                                 : RangeMessage(problem->Lowest, problem->Highest));
        // The problem names its setting; the table gives that setting's world member, and IndexOf
        // turns the member into the position of the edit control.
        QLineEdit* edit = Fields[IndexOf(SettingTable::Find(problem->Setting)->Field)];
        edit->setFocus();
        // With the whole text selected, the next key typed replaces the rejected entry.
        edit->selectAll();
        // Leaving without calling QDialog::accept keeps the modal loop of exec running, so the
        // dialog stays open.
        return;
    }
    // The form hands out values in the world's units; dividing by Multiple brings them back to the
    // dialog's. With a Multiple of 10, 50 is held as 5, and Values later makes it 50 again.
    for (const SettingValue& value : form.Values()) {
        this->*Exchanges[IndexOf(value.Setting->Field)].Value =
            value.Value / value.Setting->Multiple;
    }
    // Only this call closes the dialog and makes exec return Accepted.
    QDialog::accept();
}

} // namespace pelloria
