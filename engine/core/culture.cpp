/*
 * Holds the built-in culture tables, looks them up by name and keeps the process-wide current
 * culture. The tables are built once, on first use, and stay constant, so lookups hand out
 * pointers and references into them without copying. The current culture is an atomic pointer to
 * one Culture, at first the invariant one. Formatting code that is given no culture reads it
 * through Current, so SetCurrent affects all threads.
 */
#include "engine/core/culture.h"

#include <atomic>

namespace engine::core {
namespace {

// Separators, names and patterns from CLDR as the platform turns them into its
// own patterns (two-digit years widened to "yyyy", "a" written "tt"). Where
// recent CLDR and the platform the game was made for disagree, the platform's
// value stands: the French group separator is U+00A0 (CLDR now has U+202F),
// and the English time patterns put a plain space before "tt".

constexpr const char* kNbsp = "\u00A0";

// Only what differs between the cultures is passed in; the minus sign, percent symbols, digit
// counts and grouping keep the defaults of NumberFormatInfo. Negative infinity is built from the
// positive one, giving "-∞" by default.
NumberFormatInfo Numbers(std::string decimal, std::string group, std::string infinity = "\u221E") {
  NumberFormatInfo n;
  n.decimalSeparator = std::move(decimal);
  n.groupSeparator = std::move(group);
  n.positiveInfinitySymbol = infinity;
  n.negativeInfinitySymbol = "-" + infinity;
  return n;
}

// Both day arrays start with Sunday and both month arrays with January, because the date formatter
// indexes them by weekday number and by month minus one.
struct Names {
  std::array<std::string, 12> months, shortMonths;
  std::array<std::string, 7> days, shortDays;
};

// Nine strings of one type are filled by position, so two swapped entries in a table row still
// compile. The order here must match the rows in Tables.
struct Patterns {
  std::string am, pm, dateSep, shortDate, longDate, shortTime, longTime, monthDay, yearMonth;
};

DateTimeFormatInfo Dates(Names names, Patterns p) {
  DateTimeFormatInfo d;
  d.monthNames = std::move(names.months);
  d.abbreviatedMonthNames = std::move(names.shortMonths);
  d.dayNames = std::move(names.days);
  d.abbreviatedDayNames = std::move(names.shortDays);
  d.amDesignator = std::move(p.am);
  d.pmDesignator = std::move(p.pm);
  d.dateSeparator = std::move(p.dateSep);
  // The time separator is the same colon for all cultures here, so it is not part of a row.
  d.timeSeparator.assign(1, ':');
  d.shortDatePattern = std::move(p.shortDate);
  d.longDatePattern = std::move(p.longDate);
  d.shortTimePattern = std::move(p.shortTime);
  d.longTimePattern = std::move(p.longTime);
  d.monthDayPattern = std::move(p.monthDay);
  d.yearMonthPattern = std::move(p.yearMonth);
  return d;
}

Names English() {
  return {{"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
           "November", "December"},
          {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
          {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
          {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};
}

// One Tables object owns all the cultures, and their addresses stay valid as long as that object
// is neither copied nor moved.
struct Tables {
  // The default NumberFormatInfo spells infinity as "Infinity", unlike the other rows, which get
  // the symbol from Numbers.
  Culture invariant{"", NumberFormatInfo{},
                    Dates(English(), {"AM", "PM", "/", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss",
                                      "MMMM dd", "yyyy MMMM"})};
  Culture fr{"fr-FR", Numbers(",", kNbsp),
             Dates({{"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
                     "novembre", "décembre"},
                    {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.",
                     "déc."},
                    {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
                    {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."}},
                   {"AM", "PM", "/", "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"})};
  // This is the only row whose time patterns use a 12-hour clock with "tt"; the others show their
  // designators only when a custom pattern asks for them.
  Culture en{"en-US", Numbers(".", ","),
             Dates(English(), {"AM", "PM", "/", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d",
                               "MMMM yyyy"})};
  // The short date has literal dots, while the date separator serves "/" in custom patterns:
  // "dd/MM/yyyy" then writes 20.12.2026.
  Culture de{"de-DE", Numbers(",", "."),
             Dates({{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                     "November", "Dezember"},
                    {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."},
                    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
                    {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."}},
                   {"AM", "PM", ".", "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", "d. MMMM",
                    "MMMM yyyy"})};
  Culture it{"it-IT", Numbers(",", "."),
             Dates({{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
                     "ottobre", "novembre", "dicembre"},
                    {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
                    {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
                    {"dom", "lun", "mar", "mer", "gio", "ven", "sab"}},
                   {"AM", "PM", "/", "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"})};
  // The quotes around "de" keep its d from being read as the day number.
  Culture es{"es-ES", Numbers(",", "."),
             Dates({{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                     "octubre", "noviembre", "diciembre"},
                    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"},
                    {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
                    {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"}},
                   {"a.\u00A0m.", "p.\u00A0m.", "/", "d/M/yyyy", "dddd, d 'de' MMMM 'de' yyyy", "H:mm", "H:mm:ss",
                    "d 'de' MMMM", "MMMM 'de' yyyy"})};
  Culture pt{"pt-BR", Numbers(",", "."),
             Dates({{"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
                     "outubro", "novembro", "dezembro"},
                    {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.", "jul.", "ago.", "set.", "out.", "nov.", "dez."},
                    {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira",
                     "sábado"},
                    {"dom.", "seg.", "ter.", "qua.", "qui.", "sex.", "sáb."}},
                   {"AM", "PM", "/", "dd/MM/yyyy", "dddd, d 'de' MMMM 'de' yyyy", "HH:mm", "HH:mm:ss", "d 'de' MMMM",
                    "MMMM 'de' yyyy"})};
  Culture nl{"nl-NL", Numbers(",", "."),
             Dates({{"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september",
                     "oktober", "november", "december"},
                    {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
                    {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"},
                    {"zo", "ma", "di", "wo", "do", "vr", "za"}},
                   {"a.m.", "p.m.", "-", "dd-MM-yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM",
                    "MMMM yyyy"})};
  Culture tr{"tr-TR", Numbers(",", "."),
             Dates({{"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim",
                     "Kasım", "Aralık"},
                    {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"},
                    {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"},
                    {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"}},
                   {"ÖÖ", "ÖS", ".", "d.MM.yyyy", "d MMMM yyyy dddd", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"})};
  // Known returns this order, and Find walks it. A new culture needs a member, an entry here and a
  // larger array size; a size without its entry would leave a null pointer that Find follows.
  std::array<const Culture*, 8> known{&fr, &en, &de, &it, &es, &pt, &nl, &tr};
};

// A function-local static is initialised once even when threads race, and is ready for code that
// runs while other files' statics are being set up.
const Tables& Data() {
  static const Tables tables;
  return tables;
}

std::atomic<const Culture*>& CurrentSlot() {
  static std::atomic<const Culture*> current{&Data().invariant};
  return current;
}

// Folds only A to Z, so the result does not depend on a locale, and other bytes must match
// exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const Culture& Culture::Invariant() { return Data().invariant; }

const Culture* Culture::Find(std::string_view name) {
  // The invariant culture is not in known, so the empty name needs its own case.
  if (name.empty()) return &Data().invariant;
  for (const Culture* c : Data().known) {
    if (EqualsIgnoringAsciiCase(c->Name(), name)) return c;
  }
  return nullptr;
}

std::span<const Culture* const> Culture::Known() { return Data().known; }

// Acquire pairs with the release in SetCurrent, so a thread that sees a new pointer also sees the
// finished Culture behind it.
const Culture& Culture::Current() { return *CurrentSlot().load(std::memory_order_acquire); }

void Culture::SetCurrent(const Culture& culture) { CurrentSlot().store(&culture, std::memory_order_release); }

}  // namespace engine::core
