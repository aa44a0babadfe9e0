#include "CSettingsDlg.h"

#include "DialogInteger.h"
#include "DialogUnits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelloria {

namespace {

constexpr int DialogWidthDlu = 210;
constexpr int DialogHeightDlu = 217;

QString IntegerMessage()
{
    return QStringLiteral("整数を入力してください。");
}

QString RangeMessage(std::int32_t lowest, std::int32_t highest)
{
    return QStringLiteral("%1 から %2 までの整数を入力してください。").arg(lowest).arg(highest);
}

} // namespace

const std::array<CSettingsDlg::Exchange, CSettingsDlg::FIELD_COUNT> CSettingsDlg::Exchanges{{
    {IDC_C_COUNT, "IDC_C_COUNT", &CSettingsDlg::CCount, 0, 127},
    {IDC_P_COUNT, "IDC_P_COUNT", &CSettingsDlg::PCount, 0, 127},
    {IDC_C_LIFE, "IDC_C_LIFE", &CSettingsDlg::CLife, 0, 5000},
    {IDC_C_GAIN, "IDC_C_GAIN", &CSettingsDlg::CGain, 0, 5000},
    {IDC_C_BREED, "IDC_C_BREED", &CSettingsDlg::CBreed, 0, 5000},
    {IDC_P_BREED, "IDC_P_BREED", &CSettingsDlg::PBreed, 0, 5000},
    {IDC_C_SPEED, "IDC_C_SPEED", &CSettingsDlg::CSpeed, 1, 20},
    {IDC_P_SPEED, "IDC_P_SPEED", &CSettingsDlg::PSpeed, 1, 20},
    {IDC_P_LIMIT, "IDC_P_LIMIT", &CSettingsDlg::PLimit, 0, 512},
    {IDC_INTERVAL, "IDC_INTERVAL", &CSettingsDlg::Interval, 1, 20},
}};

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("設定"));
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
    const auto label = [&](const QString& text, int x, int y, int width) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A fallback font may set the text wider or taller than the box the
        // layout gives it; the label grows rather than cut its closing bracket.
        QRect box = units.Rect(x, y, width, 8);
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
    OkButton->setDefault(true);
    CancelButton = button(QStringLiteral("ｷｬﾝｾﾙ"), "IDCANCEL", 153);
    field(IDC_C_COUNT, 123, 27);
    field(IDC_P_COUNT, 19, 29);
    label(QStringLiteral("初期数(0～127)"), 16, 18, 47);
    label(QStringLiteral("初期数(0～127)"), 120, 16, 47);
    group(QStringLiteral("PBOWL"), 7, 6, 92, 146);
    group(QStringLiteral("CBOWL"), 111, 5, 92, 180);
    label(QStringLiteral("スピード(1～20)"), 16, 49, 46);
    label(QStringLiteral("スピード(1～20)"), 120, 49, 46);
    label(QStringLiteral("動作間隔(1～20)"), 16, 157, 50);
    label(QStringLiteral("初期ＬＩＦＥ(0～5000)"), 120, 82, 59);
    field(IDC_C_LIFE, 122, 93);
    label(QStringLiteral("ＬＩＦＥ増加率(0～5000)"), 120, 116, 66);
    field(IDC_C_GAIN, 123, 126);
    label(QStringLiteral("増加可能ＬＩＦＥ(0～5000)"), 119, 148, 73);
    field(IDC_C_BREED, 122, 160);
    field(IDC_P_BREED, 18, 93);
    label(QStringLiteral("増加速度(0～5000)"), 16, 83, 57);
    field(IDC_P_SPEED, 18, 61);
    field(IDC_INTERVAL, 19, 169);
    field(IDC_C_SPEED, 122, 60);
    label(QStringLiteral("上限数(0～512)"), 15, 115, 47);
    field(IDC_P_LIMIT, 18, 125);

    connect(OkButton, &QPushButton::clicked, this, &CSettingsDlg::accept);
    connect(CancelButton, &QPushButton::clicked, this, &CSettingsDlg::reject);
    OkButton->setFocus();
}

QLineEdit* CSettingsDlg::Field(int id) const
{
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        if (Exchanges[i].Id == id) {
            return Fields[i];
        }
    }
    return nullptr;
}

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

void CSettingsDlg::accept()
{
    std::array<std::int32_t, FIELD_COUNT> values{};
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        const Exchange& exchange = Exchanges[i];
        QLineEdit* edit = Fields[i];
        const std::optional<std::int64_t> parsed = ParseDialogInteger(edit->text());
        QString failure;
        if (!parsed) {
            failure = IntegerMessage();
        } else if (*parsed < exchange.Lowest || *parsed > exchange.Highest) {
            failure = RangeMessage(exchange.Lowest, exchange.Highest);
        }
        if (!failure.isEmpty()) {
            QMessageBox::warning(this, QStringLiteral("Pelloria"), failure);
            edit->setFocus();
            edit->selectAll();
            return;
        }
        values[i] = static_cast<std::int32_t>(*parsed);
    }
    for (std::size_t i = 0; i < Exchanges.size(); ++i) {
        this->*Exchanges[i].Value = values[i];
    }
    QDialog::accept();
}

} // namespace pelloria
