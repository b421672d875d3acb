// The layout run of a report: bands down the pages, page breaks, groups, calculations, sub-reports.
#include "report/Report.h"

#include <QSet>

#include <map>

namespace report {

namespace {

// A copy of one row's values for the fields the report reads. Group footers can then still print
// the previous row after the data has moved on. The vectors are parallel, one entry per field.
struct Snapshot {
    bool valid = false;
    std::vector<QString> names;
    std::vector<FieldKind> kinds;
    std::vector<QString> texts;
    std::vector<double> numbers;
    std::vector<QDateTime> dates;
    std::vector<bool> nulls;

    // Names match regardless of case. A field not taken into the snapshot gives -1.
    int indexOf(const QString &name) const
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
};

bool isNumber(FieldKind k) { return k == FieldKind::Integer || k == FieldKind::Float; }
bool isDate(FieldKind k) { return k == FieldKind::Date || k == FieldKind::DateTime; }

// The row's values of the fields the report prints (lower-case names in `used`).
Snapshot takeSnapshot(const RowSource &rows, const QSet<QString> &used)
{
    Snapshot s;
    s.valid = true;
    const int n = rows.fieldCount();
    for (int i = 0; i < n; ++i) {
        if (!used.contains(rows.fieldName(i).toLower())) continue;
        s.names.push_back(rows.fieldName(i));
        s.kinds.push_back(rows.fieldKind(i));
        const bool null = rows.isNull(i);
        s.nulls.push_back(null);
        const FieldKind kind = s.kinds.back();
        s.texts.push_back(null ? QString() : rows.text(i));
        s.numbers.push_back(null || !isNumber(kind) ? 0.0 : rows.number(i));
        s.dates.push_back(null || !isDate(kind) ? QDateTime() : rows.dateTime(i));
    }
    return s;
}

struct CalcState {
    // min and max mean something only once count is above zero.
    double sum = 0, min = 0, max = 0;
    long long count = 0;
};

// Recurses into sub-reports, so fn sees every item of the report tree. Each sub-report item itself
// comes before its child's items.
template <typename T>
void forEachItem(const Report &r, T &&fn)
{
    for (Band *b : r.bands())
        for (Item *i : b->items()) {
            fn(i);
            if (auto *sub = dynamic_cast<SubReport *>(i)) forEachItem(*sub->child(), fn);
        }
}

// Names (lower case) of the fields of `target`'s rows that the items and groups of the report tree read.
QSet<QString> fieldsRead(const Report &root, const Report *target)
{
    QSet<QString> used;
    forEachItem(root, [&](Item *i) {
        QString name;
        const Report *of = i->report();
        if (auto *f = dynamic_cast<DataField *>(i)) {
            name = f->fieldName;
            if (f->source) of = f->source;
        } else if (auto *m = dynamic_cast<Memo *>(i)) {
            name = m->fieldName;
        } else if (auto *b = dynamic_cast<Barcode *>(i)) {
            name = b->fieldName;
        } else if (auto *c = dynamic_cast<Calc *>(i)) {
            name = c->fieldName;
        }
        if (of == target && !name.isEmpty()) used.insert(name.toLower());
    });
    for (Group *g : target->groups()) used.insert(g->fieldName.toLower());
    return used;
}

// A page-count item anywhere in the tree makes prepare run a counting pass first.
bool usesPageCount(const Report &r)
{
    bool uses = false;
    forEachItem(r, [&uses](Item *i) {
        if (auto *s = dynamic_cast<SystemData *>(i))
            uses = uses || s->kind == SystemData::PageCount || s->kind == SystemData::PageNofM;
    });
    return uses;
}

} // namespace

// One layout pass over the report and its sub-reports, filling the report's pages. It is also the
// PrintContext items read values from; m_total is 0 during a counting pass.
class Engine : public PrintContext {
public:
    Engine(Report &report, int totalPages, QDateTime when) : m_r(report), m_total(totalPages), m_when(std::move(when)) {}

    void run()
    {
        m_r.m_pages.clear();
        m_r.m_currentPage = 0;
        m_r.m_totalPages = m_total;
        m_r.beforePrint(m_r);
        ReadScope reading(m_r.data());
        if (RowSource *d = m_r.data()) {
            d->first(); // the title and page bands of the first page see the first row
            // With no rows and printIfEmpty off the run makes no page, but afterPrint is still
            // called.
            if (d->eof() && !m_r.printIfEmpty) {
                m_r.afterPrint(m_r);
                return;
            }
        }
        newPage();
        runData(m_r);
        for (Band *b : bandsOf(m_r, BandKind::Summary)) printBand(*b);
        // m_lastPage is set before the last finishPage, so footerOnLastPage decides whether that
        // page gets its page footers.
        m_lastPage = true;
        finishPage();
        m_r.afterPrint(m_r);
    }

    // PrintContext
    bool fieldValue(const Report *report, const QString &field, FieldKind &kind, QString &text, double &number,
                    QDateTime &dateTime) const override
    {
        // The snapshot comes first: after the rows run out it still holds the last row, so summary
        // bands show that row's values. Otherwise the live row is read, and the call returns false
        // with no data, at eof or for an unknown field.
        auto it = m_current.find(report);
        if (it != m_current.end() && it->second.valid) {
            const Snapshot &s = it->second;
            if (const int i = s.indexOf(field); i >= 0) {
                kind = s.kinds[size_t(i)];
                text = s.texts[size_t(i)];
                number = s.numbers[size_t(i)];
                dateTime = s.dates[size_t(i)];
                return true;
            }
            // A field of an item added while printing: read from the row the data stands on.
        }
        RowSource *d = report ? report->data() : nullptr;
        if (!d || d->eof()) return false;
        const int i = d->indexOf(field);
        if (i < 0) return false;
        kind = d->fieldKind(i);
        const bool null = d->isNull(i);
        text = null ? QString() : d->text(i);
        number = null || !isNumber(kind) ? 0 : d->number(i);
        dateTime = null || !isDate(kind) ? QDateTime() : d->dateTime(i);
        return true;
    }
    int pageNumber() const override { return m_r.m_currentPage; }
    int pageCount() const override { return m_total; }
    QDateTime printDateTime() const override { return m_when; }
    double calcValue(const Calc *calc) const override
    {
        auto it = m_calcs.find(calc);
        if (it == m_calcs.end()) return 0;
        const CalcState &s = it->second;
        switch (calc->function) {
        case Calc::Sum: return s.sum;
        case Calc::Count: return double(s.count);
        // An average over no counted rows is 0.
        case Calc::Average: return s.count ? s.sum / double(s.count) : 0.0;
        case Calc::Min: return s.min;
        case Calc::Max: return s.max;
        }
        return 0;
    }

private:
    static std::vector<Band *> bandsOf(const Report &r, BandKind kind)
    {
        std::vector<Band *> out;
        for (Band *b : r.bands())
            if (b->kind() == kind) out.push_back(b);
        return out;
    }

    double pageHeight() const { return m_r.pageSizePx().height(); }
    double bottomMargin() const { return mmToPx(m_r.marginsMm.bottom()); }

    void newPage()
    {
        // The open page is finished first, so its page footers are placed before the next page
        // starts.
        if (m_pageOpen) finishPage();
        m_r.m_pages.emplace_back(m_r.pageSizePx());
        m_r.m_currentPage = int(m_r.m_pages.size());
        m_pageOpen = true;
        m_y = mmToPx(m_r.marginsMm.top());
        double footer = 0;
        for (Band *b : bandsOf(m_r, BandKind::PageFooter))
            if (b->visible) footer += b->height;
        // Room for the visible page footers is kept free. Example: height 1123, bottom margin 38
        // and footers of 40 give a limit of 1045.
        m_limit = pageHeight() - bottomMargin() - footer;
        // Page headers skip page 1 unless headerOnFirstPage is set, the title prints on page 1
        // only, and column headers print on every page. These bands use fixed places, so they
        // never trigger a break inside newPage.
        if (m_r.m_currentPage > 1 || m_r.headerOnFirstPage)
            for (Band *b : bandsOf(m_r, BandKind::PageHeader)) printBand(*b, true);
        if (m_r.m_currentPage == 1)
            for (Band *b : bandsOf(m_r, BandKind::Title)) printBand(*b, true);
        for (Band *b : bandsOf(m_r, BandKind::ColumnHeader)) printBand(*b, true);
        // Where the body begins. printBand breaks only below this point, so a band taller than the
        // free space is placed on a fresh page and no further break follows.
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        if (!m_pageOpen) return;
        double footer = 0;
        for (Band *b : bandsOf(m_r, BandKind::PageFooter))
            if (b->visible) footer += b->height;
        // Page footers always go at the foot of the page, whatever height the body reached.
        m_y = pageHeight() - bottomMargin() - footer;
        if (!m_lastPage || m_r.footerOnLastPage)
            for (Band *b : bandsOf(m_r, BandKind::PageFooter)) printBand(*b, true);
        m_pageOpen = false;
    }

    // Only the report's own bands are searched. A null group resets the report-wide calcs.
    void resetCalcs(const Report &r, const Group *group)
    {
        for (Band *b : r.bands())
            for (Item *i : b->items())
                if (auto *c = dynamic_cast<Calc *>(i); c && c->group == group) m_calcs[c] = CalcState();
    }

    void accumulate(const Report &r, const Snapshot &s)
    {
        for (Band *b : r.bands())
            for (Item *i : b->items()) {
                auto *c = dynamic_cast<Calc *>(i);
                if (!c) continue;
                CalcState &st = m_calcs[c];
                const int f = s.indexOf(c->fieldName);
                // A Count with no field counts every row, and with a field counts rows where it is
                // not null. Every other function skips rows whose field is null or not in the
                // snapshot.
                if (c->function == Calc::Count && (c->fieldName.isEmpty() || (f >= 0 && !s.nulls[size_t(f)]))) {
                    ++st.count;
                    continue;
                }
                if (f < 0 || s.nulls[size_t(f)]) continue;
                const double v = s.numbers[size_t(f)];
                // The first counted value starts min and max; later ones compare against them.
                st.min = st.count ? std::min(st.min, v) : v;
                st.max = st.count ? std::max(st.max, v) : v;
                st.sum += v;
                ++st.count;
            }
    }

    void runData(Report &r)
    {
        const std::vector<Band *> details = bandsOf(r, BandKind::Detail);
        const std::vector<Group *> groups = r.groups();
        resetCalcs(r, nullptr);
        RowSource *d = r.data();
        // With no data the detail bands print once. With no snapshot, fieldValue finds no data and
        // returns false.
        if (!d) {
            m_current.erase(&r);
            for (Band *b : details) printBand(*b);
            return;
        }
        d->first();
        const QSet<QString> used = fieldsRead(m_r, &r);
        bool any = false;
        Snapshot last;
        std::vector<QString> lastKeys;
        while (!d->eof()) {
            Snapshot s = takeSnapshot(*d, used);
            std::vector<QString> keys;
            for (Group *g : groups) {
                const int i = s.indexOf(g->fieldName);
                keys.push_back(i < 0 ? QString() : s.texts[size_t(i)]);
            }
            // from is the outermost group whose key changed. Example: groups state and city going
            // from (SP, A) to (SP, B) give from 1. The city footer prints with the old row, then
            // its calcs reset and its header prints. A new state gives 0, and every footer and
            // header prints.
            size_t from = 0;
            if (any) {
                from = groups.size();
                for (size_t i = 0; i < groups.size(); ++i)
                    if (keys[i] != lastKeys[i]) { from = i; break; }
                m_current[&r] = last;
                // Footers go innermost first and still see the previous row, since m_current holds
                // it here.
                for (size_t i = groups.size(); i-- > from;) printBand(*groups[i]->footer());
            }
            m_current[&r] = s;
            // Headers go outermost first. On the first row from stays 0, so every header prints;
            // the calcs are reset just before, so a header sees them at zero.
            for (size_t i = from; i < groups.size(); ++i) {
                resetCalcs(r, groups[i]);
                printBand(*groups[i]->header());
            }
            // Accumulating before the details lets detail bands show totals that include the
            // current row.
            accumulate(r, s);
            for (Band *b : details) printBand(*b);
            last = std::move(s);
            lastKeys = std::move(keys);
            any = true;
            d->next();
        }
        if (any) {
            m_current[&r] = last;
            // Every group closes after the last row. With no rows an invalid snapshot is stored,
            // and fieldValue falls back to the data, which is at eof.
            for (size_t i = groups.size(); i-- > 0;) printBand(*groups[i]->footer());
        } else {
            m_current[&r] = Snapshot();
        }
    }

    void printBand(Band &b, bool fixedPlace = false)
    {
        b.beforePrint(b);
        if (!b.visible) return;
        // The band grows to fit the tallest visible item, measured by printHeight, never below its
        // own height.
        double h = b.height;
        for (Item *i : b.items())
            if (i->visible) h = std::max(h, i->bounds.top() + i->printHeight(*this));
        // Pass fixedPlace for bands newPage or finishPage place. A body band breaks the page only
        // when it does not fit and something already stands in the body.
        if (!fixedPlace && m_y + h > m_limit && m_y > m_bodyTop) newPage();
        Page &page = m_r.m_pages.back();
        const QPointF origin(mmToPx(m_r.marginsMm.left()), m_y);
        const double width = m_r.printableWidthPx();
        if (b.color.isValid()) {
            PageOp op;
            op.kind = PageOp::Rect;
            op.rect = QRectF(origin, QSizeF(width, h));
            op.fill = b.color;
            op.penWidth = 0;
            page.add(std::move(op));
        }
        if (b.lineOnTop) {
            PageOp op;
            op.kind = PageOp::Line;
            op.line = QLineF(origin, origin + QPointF(width, 0));
            op.color = Qt::black;
            page.add(std::move(op));
        }
        for (Item *i : b.items())
            if (i->visible) i->print(*this, origin, h, page);
        // m_y moves past the band before sub-reports run, so each child prints below it, on the
        // same pages.
        m_y += h;
        for (Item *i : b.items())
            if (auto *sub = dynamic_cast<SubReport *>(i); sub && sub->visible) runChild(*sub->child());
        b.afterPrint(b);
    }

    void runChild(Report &child)
    {
        child.beforePrint(child);
        ReadScope reading(child.data());
        for (Band *b : bandsOf(child, BandKind::Title)) printBand(*b);
        for (Band *b : bandsOf(child, BandKind::ColumnHeader)) printBand(*b);
        runData(child);
        for (Band *b : bandsOf(child, BandKind::Summary)) printBand(*b);
        child.afterPrint(child);
    }

    Report &m_r;
    int m_total;
    QDateTime m_when;
    bool m_pageOpen = false;
    bool m_lastPage = false;
    double m_y = 0, m_limit = 0, m_bodyTop = 0;
    std::map<const Report *, Snapshot> m_current;
    std::map<const Calc *, CalcState> m_calcs;
};

void Report::prepare()
{
    // Both passes share one print time, so the date printed does not differ between them.
    const QDateTime when = fixedPrintDateTime.isValid() ? fixedPrintDateTime : QDateTime::currentDateTime();
    m_totalPages = 0;
    // The counting pass, with a total of 0, learns how many pages there are. The second pass then
    // prints that number, such as "Page 2 of 3".
    if (twoPass || usesPageCount(*this)) {
        Engine counting(*this, 0, when);
        counting.run();
        m_totalPages = int(m_pages.size());
    }
    Engine engine(*this, m_totalPages, when);
    engine.run();
    m_totalPages = int(m_pages.size());
    m_prepared = true;
}

} // namespace report
