#pragma once

#include "export/StagingBuffer.h"
#include "generation/CharacterSets.h"

#include <QIcon>
#include <QMainWindow>

#include <memory>

class QComboBox;

namespace Ui {
class TForm1;
}

namespace velmora::platform {
class TextFileSaveDialog;
}

// The program's one window: the generation options, the password list with its counter, and
// the toolbar and menus that generate, copy and save passwords.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void tbtnGENERATEClick();
    void pmnu_COPYClick();
    void pmnu_COPYALLClick();
    void pmnu_SAVEClick();
    void pmnu_SAVEALLClick();
    void tbtnABOUTClick();
    void tbtnHOMEPAGEClick();
    void mnuABOUTClick();
    void mnuWEBClick();
    void mnuEXITClick();

    void BuildPassword(int Length, QString &Password);
    void AddPasswordToList(const QString &Password);

    void followDesktopColours();
    void setCounter(int count);
    void keepCaptionsWhole();
    void writeChoosersNumbers();
    void mirrorForRightToLeft();
    static int chosenNumber(const QComboBox *chooser);
    int selectedRow() const;
    QString rowCaption(int row) const;
    void stageAllRows();
    velmora::platform::TextFileSaveDialog *saveDialog();
    // Shows the save dialog at the right folder and writes the staged text if confirmed;
    // returns the failure's message, or nothing.
    QString saveStagedText();
    // Ends either Save command: empties the staging buffer, then reports `failure`, if any.
    void finishSave(const QString &failure);

    std::unique_ptr<Ui::TForm1> ui;
    velmora::StagingBuffer mmPASS;
    velmora::platform::TextFileSaveDialog *sdPASS = nullptr;
    QIcon m_rowImage;
    bool m_centred = false;
    // The options that made the batch on screen; the strength shown is theirs, not the
    // options' current state.
    velmora::CharacterSets m_batchSets;
    int m_batchLength = 0;
};
