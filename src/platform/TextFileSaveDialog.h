#pragma once

#include <QFileDialog>

class QComboBox;

namespace velmora::platform {

// A save dialog for text files, drawn by Qt so that it can show an "Encoding:" list under the
// file type. The list is for show: what the dialog returns is a file name only. It asks before
// replacing an existing file and refuses names in folders that do not exist.
//
// Like a component on a form it keeps its state between uses: fileName() is the full path of
// the last file the user confirmed, and each execute() opens in the folder last given to
// setInitialDir() with the name of fileName() proposed.
class TextFileSaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TextFileSaveDialog(QWidget *parent = nullptr);

    QString fileName() const { return m_fileName; }
    void setInitialDir(const QString &folder) { m_initialDir = folder; }

    // Shows the dialog modally; true when the user confirmed a file name, which fileName() then
    // holds. A cancelled dialog changes nothing.
    bool execute();

protected:
    void done(int result) override;
    void accept() override;

private:
    void addEncodingList();
    void closeNameCompletion();

    QString m_fileName;
    QString m_initialDir;
    QComboBox *m_encoding = nullptr;
};

} // namespace velmora::platform
