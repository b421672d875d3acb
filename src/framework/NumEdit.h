#pragma once
// TNumEdit: a one-line edit for numbers. The text is the only store of the value; it keeps a fixed
// number of decimals, filters the keys typed (digits, the decimal separator, a sign toggle wherever the
// caret stands), shows thousands separators while it does not have the focus, and refuses to lose the
// focus while its value lies outside [MinValue, MaxValue] (no range while both are 0).
#include "ui/Control.h"
#include "ui/StdCtrls.h"

#include <QLineEdit>

namespace framework {

class TNumEdit : public ui::ControlOf<QLineEdit> {
    RT_CLASS("TNumEdit", ui::Control)
public:
    TNumEdit(rt::Component *owner, QWidget *parent);

    ui::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(ui::Alignment a);
    int Decimals() const { return m_decimals; }
    // Rewrites the text from the current value with the new number of places.
    void SetDecimals(int d);
    double MinValue() const { return m_minValue; }
    void SetMinValue(double v) { m_minValue = v; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double v) { m_maxValue = v; }
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool on);
    // The value read from the text (TextoParaNumero); setting it writes fixed notation with Decimals places.
    double Value() const;
    void SetValue(double v);

    QString Text() const { return text(); }
    void SetText(const QString &t) { setText(t); update(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SelectAll() { selectAll(); }
    // What the control paints while unfocused (thousands separators when ShowSeparator).
    QString DisplayText() const;
    // Times the control refused a key or an exit with a beep.
    int BeepCount() const { return m_beeps; }

    // Called when an exit is refused because the value is out of range (else a beep).
    ui::NotifyEvent OnOutOfRange;

    // Digits and the first decimal separator of the text; the leading "-" negates. "1.234,56" -> 1234.56.
    static double TextoParaNumero(const QString &text, QChar decimalSeparator);

    void DoEnter() override;
    // ConfereFaixa: raises rt::Abort (after OnOutOfRange, the text selected) when out of range.
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QChar decimalSeparator() const;
    QString fixedText(double v) const;
    bool allSelected() const;
    void beep();
    // The key-press steps; each returns true when it swallowed the key.
    bool FiltraTecla(QChar &key);
    bool InverteSinal(QChar key);
    bool TrataSeparadorDecimal(QChar key);
    bool LimitaCasasDecimais(QChar key);
    bool ConfereFaixa();

    ui::Alignment m_alignment = ui::Alignment::RightJustify;
    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    int m_beeps = 0;
};

} // namespace framework
