// Control-state services: editable and read-only looks of whole containers, focusing a control that may
// sit on a hidden page, toolbar layout and whether the current record really changed.
// Control kinds are matched by the original class names, so the data-aware and grid controls match as
// soon as they exist: "kind of" (descendants included) for the container walks, the exact class for
// HabilitaEdicaoControle.
#include "services/U_MORVO.h"

#include "db/DataSet.h"
#include "ui/Control.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

#include <QVariant>
#include <initializer_list>

namespace {

// True when the control's class is any of the names or descends from one; the order of the names
// doesn't matter.
bool kindOf(const ui::Control *c, std::initializer_list<const char *> classes)
{
    for (const char *cls : classes)
        if (c->inheritsFrom(QLatin1String(cls))) return true;
    return false;
}

// Case-insensitive comparison of the control's own class name. Descendants do not match, unlike
// kindOf.
bool exactly(const ui::Control *c, std::initializer_list<const char *> classes)
{
    const QString name = c->className();
    for (const char *cls : classes)
        if (name.compare(QLatin1String(cls), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Plain and data-aware single-line edits.
bool editSimples(const ui::Control *c)
{
    return kindOf(c, {"TEdit", "TDBEdit"});
}
// Every text editor kind (the original's custom-edit family).
bool qualquerEdit(const ui::Control *c)
{
    return kindOf(c, {"TCustomEdit", "TEdit", "TDBEdit", "TMaskEdit", "TMemo", "TDBMemo", "TRichEdit", "TDBRichEdit", "TDateEdit",
                      "TDBDateEdit", "TCurrencyEdit", "TRxCalcEdit", "TNumEdit"});
}

// The first matching cast wins, so the order decides which SetReadOnly runs for a control that
// fits more than one type.
void setReadOnly(ui::Control *c, bool on)
{
    // data-aware edits keep their own flag and re-apply it to the widget on every record
    if (auto *e = dynamic_cast<ui::DBEdit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::DBMemo *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::DBDateEdit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::Edit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::MaskEdit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::Memo *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::RichEdit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::DateEdit *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::CheckBox *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::ComboBox *>(c)) return e->SetReadOnly(on);
    if (auto *e = dynamic_cast<ui::RadioGroup *>(c)) return e->SetReadOnly(on);
    // other kinds that carry the flag as a Qt property (editor widgets)
    QWidget *w = c->Widget();
    // Tries the widget first, then the widget that takes focus. A control whose widgets both lack
    // the property is left unchanged.
    if (w->metaObject()->indexOfProperty("readOnly") >= 0)
        w->setProperty("readOnly", on);
    else if (QWidget *f = c->FocusWidget(); f && f->metaObject()->indexOfProperty("readOnly") >= 0)
        f->setProperty("readOnly", on);
}

std::vector<ui::Control *> filhos(ui::Control *container)
{
    return ui::Control::childrenOf(container->Widget());
}

} // namespace

void HabilitaControles(QWidget *container, bool habilita)
{
    for (ui::Control *c : ui::Control::childrenOf(container)) {
        // Children are handled before the control itself, and a container is then classified like
        // any other control.
        if (!ui::Control::childrenOf(c->Widget()).empty()) HabilitaControles(c->Widget(), habilita);
        // Single-line edits become read-only instead of disabled. This test must come before
        // qualquerEdit, which also matches TEdit.
        if (editSimples(c))
            setReadOnly(c, !habilita);
        else if (qualquerEdit(c))
            c->SetEnabled(habilita);
        else if (kindOf(c, {"TButton", "TBitBtn", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox", "TcxRadioGroup",
                            "TcxDBRadioGroup", "TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCurrencyEdit",
                            "TcxGrid", "TcxDBCheckBox"}))
            c->SetEnabled(habilita);
    }
}

void HabilitaControles(ui::Control *container, bool habilita)
{
    // A null container is ignored.
    if (container) HabilitaControles(container->Widget(), habilita);
}

void HabilitaEdicaoControles(QWidget *container, int modo)
{
    for (ui::Control *c : ui::Control::childrenOf(container)) {
        // a container with a single child is not entered
        if (ui::Control::childrenOf(c->Widget()).size() > 1) {
            HabilitaEdicaoControles(c->Widget(), modo);
            continue;
        }
        // A container with one child is classified as a control itself, and its child is not
        // visited.
        if (qualquerEdit(c))
            HabilitaEdicaoControle(c, modo);
        else if (kindOf(c, {"TcxDBRadioGroup"}))
            setReadOnly(c, modo == 0);
        else if (kindOf(c, {"TButton", "TBitBtn", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox", "TcxRadioGroup"}))
            c->SetEnabled(modo == 1);
        else if (kindOf(c, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit", "TDBComboBox"}))
            HabilitaEdicaoControle(c, modo);
    }
}

void HabilitaEdicaoControles(ui::Control *container, int modo)
{
    if (container) HabilitaEdicaoControles(container->Widget(), modo);
}

void HabilitaEdicaoControle(ui::Control *c, int editavel)
{
    // Only these exact classes qualify. Kinds such as TMaskEdit, accepted by qualquerEdit in
    // HabilitaEdicaoControles, pass through here unchanged.
    if (!c || !exactly(c, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox",
                           "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"}))
        return;
    // TcxDBMemo is made writable and white, but its Enabled and TabStop are left alone.
    const bool cxMemo = exactly(c, {"TcxDBMemo"});
    if (editavel != 0) {
        if (!cxMemo) {
            c->SetEnabled(true);
            c->SetTabStop(true);
        }
        setReadOnly(c, false);
        c->SetColor(ui::clWhite);
    } else {
        // The read-only branch doesn't touch Enabled, so a control disabled earlier stays
        // disabled.
        setReadOnly(c, true);
        // memos stay reachable with Tab so their text can be read and scrolled
        if (!exactly(c, {"TMemo", "TDBMemo"})) c->SetTabStop(false);
        c->SetColor(ui::clMenu);
    }
}

void HabilitaEdicao(ui::Control *controle, bool editavel)
{
    HabilitaEdicaoControle(controle, editavel ? 1 : 0);
}

bool RegistroAlterado(db::DataSet *ds)
{
    // No data set, a closed one or an empty one counts as unchanged.
    if (!ds || !ds->active() || ds->isEmpty()) return false;
    const db::DataSetState estado = ds->state();
    for (int i = 0; i < ds->fieldCount(); ++i) {
        db::Field *f = ds->field(i);
        // Blob values are not compared; only their modified flag counts, in any state.
        if (db::isBlobType(f->dataType())) {
            if (f->modified()) return true;
            continue;
        }
        // Values are compared as text, so they must differ in their string form.
        if (estado == db::DataSetState::Edit && f->newValue().toString() != f->oldValue().toString()) return true;
        // On insert, any field that is already filled counts, including one filled by a default
        // value.
        if (estado == db::DataSetState::Insert && !f->isNull()) return true;
    }
    return false;
}

void FocaControle(ui::Control *controle)
{
    if (!controle) return;
    std::vector<ui::Control *> cadeia;
    // Collects the chain from the control up to, but not including, its form.
    for (QWidget *w = controle->Widget(); w && !dynamic_cast<ui::Form *>(w); w = w->parentWidget()) {
        ui::Control *c = ui::Control::of(w);
        if (c && c->Widget() == w && (cadeia.empty() || cadeia.back() != c)) cadeia.push_back(c);
    }
    // Outermost first, so each tab page is activated before anything placed on it is focused.
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        ui::Control *c = *it;
        if (auto *sheet = dynamic_cast<ui::TabSheet *>(c); sheet && sheet->GetPageControl())
            sheet->GetPageControl()->SetActivePage(sheet);
        if (c != controle && c->IsFocusTarget() && c->CanFocus()) c->SetFocus();
    }
    // The control is focused last, and only if it can take focus once its pages are shown.
    if (controle->CanFocus()) controle->SetFocus();
}

void OrganizaToolBar(ui::ToolBar *toolBar)
{
    if (!toolBar) return;
    const std::vector<ui::Control *> controles = ui::Control::childrenOf(toolBar->Widget());
    int esquerda = 0;
    // Places the controls in tag order 0 to count−1; a control with a tag outside that range is
    // never moved.
    for (int tag = 0; tag < int(controles.size()); ++tag) {
        for (ui::Control *c : controles) {
            if (c->tag() != tag) continue;
            if (c->Visible()) {
                c->SetLeft(esquerda);
                // Hidden controls take no space. For example, widths 23, 30 and 23 with tag 1
                // hidden give lefts 0 and 23.
                esquerda += c->Width();
            }
            // Only the first child with a given tag is placed; later duplicates are left where
            // they are.
            break;
        }
    }
}
