// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"
#include "options/SettingValue.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QLineEdit;
class QPushButton;

namespace pelloria {

// Edit field identifiers of the settings dialog.
constexpr int IDC_C_COUNT = 1002;
constexpr int IDC_P_COUNT = 1003;
constexpr int IDC_C_LIFE = 1012;
constexpr int IDC_C_GAIN = 1013;
constexpr int IDC_C_BREED = 1014;
constexpr int IDC_P_BREED = 1015;
constexpr int IDC_P_SPEED = 1016;
constexpr int IDC_INTERVAL = 1017;
constexpr int IDC_C_SPEED = 1019;
constexpr int IDC_P_LIMIT = 1020;

// The modal dialog that edits the ten settings of a world. It holds one integer
// per edit field, in units of the setting's Multiple, within the setting table's
// range; Load fills them before exec() and Store writes them back after an
// accepted run. OK has the settings form check the fields and keeps the dialog
// open at the first that fails, with a message box naming the fault; the values
// change only when all ten pass.
class CSettingsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int FIELD_COUNT = 10;

    explicit CSettingsDlg(QWidget* parent = nullptr);

    // Writes the ten values into their fields, then runs the dialog modally.
    int exec() override;

    // Writes the ten values into their fields in decimal.
    void UpdateFields();

    QLineEdit* Field(int id) const;

    void Load(const CBowlWorld& world);
    void Store(CBowlWorld& world) const;
    // The ten values in the world's units, as Store writes them.
    std::vector<SettingValue> Values() const;

    std::int32_t CCount = 0;
    std::int32_t PCount = 0;
    std::int32_t CLife = 0;
    std::int32_t CGain = 0;
    std::int32_t CBreed = 0;
    std::int32_t PBreed = 0;
    std::int32_t CSpeed = 0;
    std::int32_t PSpeed = 0;
    std::int32_t PLimit = 0;
    // In tens of milliseconds.
    std::int32_t Interval = 0;

public slots:
    void accept() override;

private:
    struct Exchange {
        int Id;
        const char* Name;
        std::int32_t CSettingsDlg::*Value;
        std::int32_t CBowlWorld::*Setting;
    };
    static const std::array<Exchange, FIELD_COUNT> Exchanges;

    static const Exchange& ExchangeOf(int id);
    static std::size_t IndexOf(std::int32_t CBowlWorld::*setting);

    void CreateControls();

    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // In the order of Exchanges.
    std::array<QLineEdit*, FIELD_COUNT> Fields{};
};

} // namespace pelloria
