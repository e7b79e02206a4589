#pragma once

#include "ui/TForm1.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

// The program's real window for one test: open() in init(), reset() in cleanup(). Reads the
// password list and runs Generate as the user does.
class WindowFixture
{
public:
    // Shows a new window and waits until it is on screen; `active` also waits for the keyboard.
    void open(bool active = false)
    {
        m_window = std::make_unique<TForm1>();
        m_window->show();
        if (active) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    }
    void reset() { m_window.reset(); }

    TForm1 *get() const { return m_window.get(); }
    TForm1 *operator->() const { return m_window.get(); }

    // The named control; a test cannot go on without it.
    template<class T> T *child(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s named %s", T::staticMetaObject.className(), name);
        return widget;
    }
    QTableWidget *list() const { return child<QTableWidget>("LVPass"); }

    // The rows' captions, top to bottom.
    QStringList rows() const
    {
        QStringList out;
        const QTableWidget *table = list();
        for (int row = 0; row < table->rowCount(); ++row)
            out << table->item(row, 0)->text();
        return out;
    }

    // Chooses `count` passwords and clicks Generate.
    void generate(int count)
    {
        child<QComboBox>("cbJUMLAHPASS")->setCurrentText(QString::number(count));
        QTest::mouseClick(child<QToolButton>("tbtnGENERATE"), Qt::LeftButton);
        QCOMPARE(list()->rowCount(), count);
    }

private:
    std::unique_ptr<TForm1> m_window;
};
