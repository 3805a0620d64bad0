/*
 * Produces a random but repeatable stream of registry operations for one client and predicts what
 * the register must hold after each. next() draws a kind by weight; the method for that kind finds
 * or creates a suitable person, alters a copy of it and returns the procedure calls together with
 * the altered copies. A new person enters persons_ at once, but the altered copies replace the
 * stored ones only in acknowledge(), while leaveUndecided() keeps both states and bars the persons
 * from later picks. An operation that took effect therefore has to be acknowledged before the next
 * one is drawn, or the next would start from outdated records.
 */
#include "load_workload.h"

#include "register_generator.h"

#include <array>
#include <cstdio>
#include <functional>
#include <tuple>

namespace crk::bench {

namespace {

// The persons the load registers are numbered from here, a million per client, beyond the numbers of
// the generated register (RegisterGenerator::birthNumber).
constexpr long firstLoadPerson = 60'000'000;
// Client 2 starts at 62'000'000 and client 3 at 63'000'000, so their persons stay apart as long as
// no client creates more than a million.
constexpr long personsPerClient = 1'000'000;
// The office's address in the generated register: a cancelled residence is kept there.
constexpr int officeAddress = 1;
// Each operation moves its persons' date on by a day; a person is left alone once its date reaches
// the end of 2026, so that no date lies in the future.
constexpr int lastDay = 720;

const std::array surnames{"Novák", "Kováč", "Horváth", "Varga", "Tóth", "Baláž", "Molnár", "Lukáč"};
const std::array givenNames{"Ján", "Peter", "Jozef", "Martin", "Michal", "Tomáš", "Pavol", "Marek"};

// The surname depends on the number alone, so no operation changes it: 60'000'003 % 8 is 3, which
// gives Varga.
std::string surnameOf(const ModelPerson& p) {
    return surnames[p.number % surnames.size()];
}
// Dividing by the eight surnames first lets each surname meet every given name. A step of
// nameVersion moves to the next name, so a change is always visible: number 60'000'003 is Ján at
// version 0, Peter at version 1, and Ján again at version 8.
std::string nameOf(const ModelPerson& p) {
    return givenNames[(p.number / surnames.size() + p.nameVersion) % givenNames.size()];
}

// The form kept in expected.spouse: personCall() splits it at the slash, and death() and divorce()
// compare it to see whether two persons name each other.
std::string birthNumberText(const ModelPerson& p) {
    return p.rc1 + "/" + p.rc2;
}

// Besides selecting, this guards what the callers do next: permanent holds a value and may be
// dereferenced, and the day may grow by one without passing lastDay. Day 719 is accepted and
// becomes 720; day 720 is turned away.
bool citizenWithPermanent(const ModelPerson& p) {
    return p.expected.registered && p.expected.permanent && !p.expected.foreigner && p.day < lastDay;
}

// The record of a person who no longer has a row in Osoby: only the archives remain.
void unregister(PersonRecord& r) {
    // The residences are for the caller to clear. The archive counters stay as they are, since
    // archivedOf() goes on summing them for a person who has left.
    r.registered = false;
    r.name.clear();
    r.maritalStatus.clear();
    r.spouse.clear();
}

} // namespace

// The catalog is kept by reference and has to outlive the workload. The multiplier keeps the
// generators of different clients and seeds apart: seed 7 with client 2 gives 7'000'023, which no
// other seed reaches with a client number below a million unless the product wraps around.
// Inherited persons keep their indexes, and new ones are appended after them.
Workload::Workload(const ProcedureCatalog& catalog, int client, unsigned seed, int addresses,
                   std::vector<ModelPerson> inherited)
    : catalog_(catalog), random_(seed * 1'000'003U + static_cast<unsigned>(client)), addresses_(addresses),
      persons_(std::move(inherited)), nextNumber_(firstLoadPerson + client * personsPerClient) {}

// Stores the person with its expected record still untouched; the registration goes into the
// caller's copy and counts only once acknowledged. The result is an index because push_back may
// move the whole vector and leave references dangling.
std::size_t Workload::newPerson() {
    ModelPerson p;
    p.number = nextNumber_++;
    std::tie(p.rc1, p.rc2) = RegisterGenerator::birthNumber(p.number);
    p.madeByLoad = true;
    char born[16];
    // Number 60'000'005 gives 1945-06-10. The years run from 1940 to 1999, and the days stop at 28
    // so that the date exists in every month.
    std::snprintf(born, sizeof born, "19%02ld-%02ld-%02ld", 40 + p.number % 60, 1 + p.number % 12,
                  1 + p.number % 28);
    p.born = born;
    // A first day from 0 to 149 leaves at least 571 daily steps before lastDay.
    p.day = static_cast<int>(random_() % 150);
    persons_.push_back(p);
    return persons_.size() - 1;
}

// persons_ keeps the expected record from before the operation and undecided_ the one from after
// it; compareWithModel() needs both, so the expected records must not be overwritten here.
void Workload::leaveUndecided(const Operation& operation) {
    undecided_.push_back(operation);
    for (const auto& [index, state] : operation.after) {
        persons_[index].undecided = true;
    }
}

// Tries up to 30 random persons instead of scanning them all, which bounds the cost but can miss a
// match that exists. Callers answer a miss with an operation without calls, which next() replaces
// by a registration.
template <class Condition> std::optional<std::size_t> Workload::pick(Condition condition) {
    for (int attempt = 0; attempt < 30 && !persons_.empty(); ++attempt) {
        const std::size_t i = random_() % persons_.size();
        const auto& p = persons_[i];
        // The spouse counts too, because a death or a divorce of this person would rewrite the
        // spouse's record as well. A spouse of -1 means none and must not be used as an index.
        const bool spouseUndecided = p.spouse >= 0 && persons_[static_cast<std::size_t>(p.spouse)].undecided;
        if (!p.undecided && !spouseUndecided && condition(p)) {
            return i;
        }
    }
    return std::nullopt;
}

// Gives 2 to addresses_, leaving out the office's address 1: with 500 addresses the remainder is 0
// to 498 and the result 2 to 500. At least two addresses are needed, as the divisor is addresses_
// - 1.
int Workload::randomAddress() {
    return 2 + static_cast<int>(random_() % static_cast<unsigned>(addresses_ - 1));
}

// The person's own data as the application passes them with every registration (after: the values the
// call writes).
ProcedureCall Workload::personCall(const std::string& procedure, const ModelPerson& person,
                                   const ModelPerson& after) {
    // Meant for persons with madeByLoad set: the names and origin sent here are computed or fixed,
    // and would replace the real data of an inherited person.
    ProcedureCall call(catalog_, procedure);
    call.set("RC1", after.rc1).set("RC2", after.rc2).set("RC1_Orig", person.rc1).set("RC2_Orig", person.rc2);
    call.set("Priezv", surnameOf(after)).set("Meno", nameOf(after)).set("DatNar", after.born);
    call.set("ZahrNar", false).set("StatNar", "Slovenská republika").set("OkresNar", "Dunajská Streda");
    call.set("MiestoNar", "Dunajská Streda").set("Narodnost", "slovenská");
    // Parity of the number decides the sex, so repeated calls for one person agree.
    call.set("Pohlavie", after.number % 2 ? "M" : "Z").set("ObcanSR", true).set("ObcanEU", false);
    call.set("StatObc", "Slovenská republika").set("Svojpravny", true).set("Trest", 0).set("KodZastupca", 0);
    const auto& status = after.expected.maritalStatus;
    // An empty status is sent as NULL, not as an empty text.
    call.set("RodStav", status.empty() ? std::nullopt : std::optional(status));
    // Without a spouse the four parameters are not set and so stay NULL. The split relies on the
    // slash that birthNumberText() puts between the two parts.
    if (!after.expected.spouse.empty()) {
        const auto slash = after.expected.spouse.find('/');
        call.set("ManzRC1", after.expected.spouse.substr(0, slash))
            .set("ManzRC2", after.expected.spouse.substr(slash + 1))
            .set("ManzPriezv", after.spouseSurname)
            .set("ManzMeno", after.spouseName);
    }
    return call;
}

// Needs no existing person and so always returns a call, which is why next() can fall back on it.
Operation Workload::registerPermanent() {
    const auto i = newPerson();
    ModelPerson a = persons_[i];
    a.expected.registered = true;
    a.expected.name = nameOf(a);
    a.expected.maritalStatus = "1";
    a.expected.permanent = PersonRecord::Residence{randomAddress(), false, dayText(a.day)};
    auto call = personCall("sp_RA_TP", persons_[i], a);
    call.set("TP_Bez", false)
        .set("IdAdresa", a.expected.permanent->address)
        .set("DatPrihl", a.expected.permanent->since);
    call.set("PrveTP", false).set("PrTP_Zahr", false).set("Vzdel", 2).set("Dovod", 1).set("SetPorCis", true);
    call.set("StahVObci", false).set("NevoliEP", false);
    return {"prihlásenie TP", {call}, "", {{i, a}}};
}

// A newcomer gets a temporary residence as its only one, so ending that residence later also ends
// its registration. Otherwise the temporary residence is added to a person who has a permanent one
// and keeps it.
Operation Workload::registerTemporary(bool newcomer) {
    std::size_t i = 0;
    if (newcomer) {
        i = newPerson();
    } else if (const auto found = pick([](const ModelPerson& p) {
                   return p.madeByLoad && citizenWithPermanent(p) && !p.expected.temporary;
               })) {
        i = *found;
    } else {
        return {};
    }
    ModelPerson a = persons_[i];
    // A newcomer has no earlier operation to come after, so its random first day is used as it is.
    a.day += newcomer ? 0 : 1;
    a.expected.registered = true;
    a.expected.name = nameOf(a);
    if (newcomer) {
        a.expected.maritalStatus = "1";
    }
    a.expected.temporary = PersonRecord::Residence{randomAddress(), false, dayText(a.day)};
    auto call = personCall("sp_RA_PP", persons_[i], a);
    call.set("IdAdresa", a.expected.temporary->address).set("DatPrihl", a.expected.temporary->since);
    // The stay ends 365 days after it starts, so its end may lie beyond lastDay; the limit holds
    // for the operation's own date.
    call.set("PP_Do", dayText(a.day + 365)).set("TP_Zahr", false).set("PredlzPP", false);
    return {"prihlásenie PP", {call}, "", {{i, a}}};
}

// The address stays and the start moves to the new day. The stay that is replaced counts as
// archived, so each extension adds one to archivedTemporary while the person still has a single
// current stay.
Operation Workload::extendTemporary() {
    const auto i = pick([](const ModelPerson& p) {
        return p.madeByLoad && p.expected.registered && p.expected.temporary && p.day < lastDay;
    });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    a.expected.temporary->since = dayText(a.day);
    a.expected.archivedTemporary += 1;
    auto call = personCall("sp_RA_PP", persons_[*i], a);
    call.set("IdAdresa", a.expected.temporary->address).set("DatPrihl", a.expected.temporary->since);
    call.set("PP_Do", dayText(a.day + 365)).set("TP_Zahr", false).set("PredlzPP", true);
    return {"predĺženie PP", {call}, "", {{*i, a}}};
}

Operation Workload::registerAbroad() {
    // Inherited persons qualify as well, since this call sends no name or birth date that could
    // overwrite theirs. The permanent residence remains in force beside the stay abroad.
    const auto i = pick([](const ModelPerson& p) { return citizenWithPermanent(p) && !p.expected.abroad; });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    a.expected.abroad = true;
    ProcedureCall call(catalog_, "sp_RA_ZP");
    call.set("RC1", a.rc1)
        .set("RC2", a.rc2)
        .set("RC1_Orig", a.rc1)
        .set("RC2_Orig", a.rc2)
        .set("UpdOsoby", false);
    call.set("PobytOd", dayText(a.day)).set("Obec", "Wien").set("Stat", "Rakúsko");
    return {"prihlásenie ZP", {call}, "", {{*i, a}}};
}

// The expected record has no permanent residence and no marital status, so citizenWithPermanent()
// passes this person over and of the later operations only voterCard() can pick it. The random
// address is sent but not entered in the expected record.
Operation Workload::registerForeigner() {
    const auto i = newPerson();
    ModelPerson a = persons_[i];
    a.expected.registered = true;
    a.expected.name = nameOf(a);
    a.expected.foreigner = true;
    ProcedureCall call(catalog_, "sp_RA_cTP");
    call.set("RC1", a.rc1).set("RC2", a.rc2).set("RC1_Orig", a.rc1).set("RC2_Orig", a.rc2);
    call.set("Priezv", surnameOf(a)).set("Meno", nameOf(a)).set("DatNar", a.born).set("ZahrNar", true);
    call.set("StatNar", "Rakúsko").set("Pohlavie", a.number % 2 ? "M" : "Z").set("ObcanSR", false);
    call.set("ObcanEU", true).set("StatObc", "Rakúsko").set("TP_Bez", false).set("IdAdresa", randomAddress());
    call.set("Volby", false).set("VolbyEP", false);
    return {"prihlásenie cudzinca", {call}, "", {{i, a}}};
}

// The permanent residence's call with the residence as the model knows it.
namespace {
// The caller has to pass the residence meant to be in force after the call: change() gives the
// existing one, move() the new one.
void permanentResidence(ProcedureCall& call, const PersonRecord::Residence& r) {
    call.set("TP_Bez", r.withoutAddress).set("IdAdresa", r.address).set("DatPrihl", r.since);
    call.set("PrveTP", false).set("PrTP_Zahr", false).set("NevoliEP", false);
}
} // namespace

// Moves the given name on and sends the current residence again with its old start date. No
// residence ends, so neither the day nor an archive counter grows. A cancelled residence also goes
// along as it stands, withoutAddress included.
Operation Workload::change() {
    const auto i = pick([](const ModelPerson& p) { return p.madeByLoad && citizenWithPermanent(p); });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.nameVersion += 1;
    a.expected.name = nameOf(a);
    auto call = personCall("sp_RA_TP", persons_[*i], a);
    permanentResidence(call, *a.expected.permanent);
    call.set("SetPorCis", false).set("StahVObci", false);
    return {"zmena údajov", {call}, "", {{*i, a}}};
}

Operation Workload::move() {
    const auto i = pick([](const ModelPerson& p) { return p.madeByLoad && citizenWithPermanent(p); });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    // The new residence always has withoutAddress false, so a move also brings back to an ordinary
    // address somebody whose residence was cancelled.
    a.expected.permanent = PersonRecord::Residence{randomAddress(), false, dayText(a.day)};
    a.expected.archivedPermanent += 1;
    auto call = personCall("sp_RA_TP", persons_[*i], a);
    permanentResidence(call, *a.expected.permanent);
    call.set("SetPorCis", false).set("StahVObci", true);
    return {"sťahovanie v obci", {call}, "", {{*i, a}}};
}

Operation Workload::deregisterPermanent() {
    // The call identifies the person by birth number alone, so inherited persons can be used too.
    const auto i = pick(citizenWithPermanent);
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    // A stay abroad ends together with the permanent residence: a person who has both gains two
    // archived records from this one call.
    if (a.expected.abroad) {
        a.expected.abroad = false;
        a.expected.archivedAbroad += 1;
    }
    a.expected.permanent.reset();
    a.expected.archivedPermanent += 1;
    // A temporary residence is enough to keep the person registered; without one nothing is left
    // to hold the registration.
    if (!a.expected.temporary) {
        unregister(a.expected);
    }
    ProcedureCall call(catalog_, "sp_RA_OdhlasenieTP");
    call.set("RC1", a.rc1).set("RC2", a.rc2).set("NvTP_Obec", "Nitra").set("NvTP_Ulica", "Dlhá");
    call.set("NvTP_CisDomu", "5").set("NvTP_CisOrien", "6b").set("NvTP_Okres", "Nitra");
    call.set("NvTP_Stat", "Slovenská republika").set("NvTP_PSC", "94901").set("NvTP_Zahr", false);
    call.set("Vzdel_Odst", 1)
        .set("Dovod_Odst", 2)
        .set("SetPorCis_Odst", true)
        .set("DatSkonc", dayText(a.day));
    return {"odhlásenie TP", {call}, "", {{*i, a}}};
}

Operation Workload::deregisterTemporary() {
    // Persons with only a temporary residence must be found too, so citizenWithPermanent() cannot
    // be used and the date limit is tested here.
    const auto i = pick([](const ModelPerson& p) {
        return p.expected.registered && p.expected.temporary && p.day < lastDay;
    });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    a.expected.temporary.reset();
    a.expected.archivedTemporary += 1;
    // The counterpart of the rule in deregisterPermanent(): whichever of the two residences ends
    // last takes the registration with it, except that a foreigner stays registered.
    if (!a.expected.permanent && !a.expected.foreigner) {
        unregister(a.expected);
    }
    ProcedureCall call(catalog_, "sp_RA_OdhlaseniePP");
    call.set("RC1", a.rc1).set("RC2", a.rc2).set("Datum", dayText(a.day)).set("AjNepl", true);
    return {"odhlásenie PP", {call}, "", {{*i, a}}};
}

// The registration is left alone, because registerAbroad() adds a stay abroad only to somebody who
// has a permanent residence.
Operation Workload::deregisterAbroad() {
    const auto i = pick([](const ModelPerson& p) { return p.expected.abroad && p.day < lastDay; });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    a.expected.abroad = false;
    a.expected.archivedAbroad += 1;
    ProcedureCall call(catalog_, "sp_RA_OdhlasenieZP");
    call.set("RC1", a.rc1).set("RC2", a.rc2).set("DatSkonc", dayText(a.day));
    return {"odhlásenie ZP", {call}, "", {{*i, a}}};
}

// The person keeps a permanent residence, now at the office and without an address of its own, and
// so remains available to the other operations. The condition on withoutAddress prevents a second
// cancellation; move() makes one possible again.
Operation Workload::cancel() {
    const auto i = pick([](const ModelPerson& p) {
        return citizenWithPermanent(p) && !p.expected.permanent->withoutAddress;
    });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    a.expected.permanent = PersonRecord::Residence{officeAddress, true, dayText(a.day)};
    a.expected.archivedPermanent += 1;
    ProcedureCall call(catalog_, "sp_RA_ZrusenieTP");
    call.set("RC1", a.rc1).set("RC2", a.rc2).set("DatSkonc", dayText(a.day));
    return {"zrušenie TP", {call}, "", {{*i, a}}};
}

Operation Workload::birth() {
    // The child is registered at the mother's address with withoutAddress false, so a mother whose
    // residence was cancelled does not qualify.
    const auto mother = pick([](const ModelPerson& p) {
        return p.madeByLoad && citizenWithPermanent(p) && !p.expected.permanent->withoutAddress;
    });
    if (!mother) {
        return {};
    }
    // Now and then the registrar types the birth number of somebody registered already.
    const bool taken = random_() % 8 == 0;
    // newPerson() may reallocate persons_, so the mother is held as an index and both copies are
    // taken after this line. With a taken number the child is the mother herself, who is certain
    // to be registered.
    const auto child = taken ? *mother : newPerson();
    ModelPerson m = persons_[*mother];
    m.day += 1;
    ModelPerson c = persons_[child];
    if (!taken) {
        // newPerson() supplied a random day and a birth date before 2000; both give way to the
        // mother's new day, which is the day of birth.
        c.day = m.day;
        c.born = dayText(c.day);
        c.expected.registered = true;
        c.expected.name = nameOf(c);
        c.expected.maritalStatus = "1";
        c.expected.permanent = PersonRecord::Residence{m.expected.permanent->address, false, dayText(c.day)};
    }
    ProcedureCall call(catalog_, "sp_RA_Narodenie");
    call.set("RC1", c.rc1).set("RC2", c.rc2).set("Priezv", surnameOf(c)).set("Meno", nameOf(c));
    // The date comes from m and not from c.born, which in the taken case is the mother's own birth
    // date.
    call.set("DatNar", dayText(m.day)).set("ZahrNar", false).set("StatNar", "Slovenská republika");
    call.set("OkresNar", "Dunajská Streda").set("MiestoNar", "Dunajská Streda").set("Narodnost", "slovenská");
    call.set("Pohlavie", c.number % 2 ? "M" : "Z").set("RodStav", "1").set("StatObc", "Slovenská republika");
    call.set("MatkaRC1", m.rc1)
        .set("MatkaRC2", m.rc2)
        .set("MatkaPriezv", surnameOf(m))
        .set("MatkaMeno", nameOf(m));
    call.set("KodZastupca", 0).set("IdAdresa", m.expected.permanent->address).set("TP_Bez", false);
    call.set("DatPrihl", dayText(m.day)).set("PrveTP", true);
    if (taken) {
        // The call must end with R2511. With no states in after, acknowledging it changes nothing,
        // and the mother's advanced day is dropped.
        return {"narodenie s obsadeným RČ", {call}, "R2511", {}};
    }
    return {"narodenie", {call}, "", {{*mother, m}, {child, c}}};
}

Operation Workload::death() {
    const auto i = pick(citizenWithPermanent);
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    Operation op{"úmrtie", {}, "", {}};
    if (a.expected.abroad) {
        a.expected.archivedAbroad += 1;
        a.expected.abroad = false;
    }
    if (a.expected.temporary) {
        a.expected.archivedTemporary += 1;
        a.expected.temporary.reset();
    }
    // Unlike in deregisterPermanent(), archivedPermanent does not grow here: the death record is
    // what is counted for the permanent residence.
    a.expected.permanent.reset();
    a.expected.deathRecords += 1;
    unregister(a.expected);
    // The spouse who names the deceased as a living husband or wife is widowed.
    if (a.spouse >= 0) {
        ModelPerson s = persons_[static_cast<std::size_t>(a.spouse)];
        // A spouse who has left the register has no marital status to update. The widowed person's
        // expected.spouse is kept, unlike in divorce(), so later calls of personCall() still send
        // the deceased's birth number.
        if (s.expected.registered && s.expected.maritalStatus == "2" &&
            s.expected.spouse == birthNumberText(a)) {
            s.expected.maritalStatus = "4";
            op.after.emplace_back(static_cast<std::size_t>(a.spouse), s);
        }
    }
    ProcedureCall call(catalog_, "sp_RA_Umrtie");
    call.set("RC1", a.rc1)
        .set("RC2", a.rc2)
        .set("DatUmr", dayText(a.day))
        .set("MiestoUmr", "Dunajská Streda");
    op.calls.push_back(call);
    op.after.emplace_back(*i, a);
    return op;
}

Operation Workload::marriage() {
    // Divorced and widowed persons may marry again; only status 2 stands in the way.
    const auto single = [](const ModelPerson& p) {
        return p.madeByLoad && citizenWithPermanent(p) && p.expected.maritalStatus != "2";
    };
    const auto first = pick(single);
    const auto second = pick(single);
    // The two picks are independent and can hit the same person, who cannot marry himself.
    if (!first || !second || *first == *second) {
        return {};
    }
    ModelPerson a = persons_[*first];
    ModelPerson b = persons_[*second];
    // The common date has to follow the last operation of both: days 100 and 140 give 141. Both
    // were below lastDay, so the result does not exceed it.
    a.day = b.day = std::max(a.day, b.day) + 1;
    Operation op{"sobáš", {}, "", {}};
    // Each partner needs a call and a record of its own. The pointers let both passes change a and
    // b themselves, and the second pass may read the first partner because its number and names
    // are left unchanged.
    for (auto [self, other, index, otherIndex] :
         {std::tuple{&a, &b, *first, *second}, std::tuple{&b, &a, *second, *first}}) {
        self->expected.maritalStatus = "2";
        self->expected.spouse = birthNumberText(*other);
        // The index stays valid because persons are only ever appended to persons_.
        self->spouse = static_cast<long>(otherIndex);
        self->spouseSurname = surnameOf(*other);
        self->spouseName = nameOf(*other);
        ProcedureCall call(catalog_, "sp_RA_Sobas_Rozvod");
        call.set("RC1", self->rc1)
            .set("RC2", self->rc2)
            .set("Priezv", surnameOf(*self))
            .set("Meno", nameOf(*self));
        call.set("RodStav", "2").set("DatZmRodStav", dayText(self->day)).set("ManzRC1", other->rc1);
        call.set("ManzRC2", other->rc2).set("ManzPriezv", surnameOf(*other)).set("ManzMeno", nameOf(*other));
        op.calls.push_back(call);
        op.after.emplace_back(index, *self);
    }
    return op;
}

Operation Workload::divorce() {
    // Both partners must still be registered with a permanent residence and name each other. If
    // one has left the register, the other stays married in the model and is not picked.
    const auto i = pick([this](const ModelPerson& p) {
        if (!p.madeByLoad || !citizenWithPermanent(p) || p.expected.maritalStatus != "2" || p.spouse < 0) {
            return false;
        }
        const auto& s = persons_[static_cast<std::size_t>(p.spouse)];
        return citizenWithPermanent(s) && s.expected.maritalStatus == "2" &&
               s.expected.spouse == birthNumberText(p);
    });
    if (!i) {
        return {};
    }
    const auto j = static_cast<std::size_t>(persons_[*i].spouse);
    ModelPerson a = persons_[*i];
    ModelPerson b = persons_[j];
    a.day = b.day = std::max(a.day, b.day) + 1;
    Operation op{"rozvod", {}, "", {}};
    for (auto [self, index] : {std::pair{&a, *i}, std::pair{&b, j}}) {
        self->expected.maritalStatus = "3";
        self->expected.spouse.clear();
        // Cutting the link keeps a later death from looking at the former spouse, and pick() from
        // passing this person over because the other one is undecided.
        self->spouse = -1;
        ProcedureCall call(catalog_, "sp_RA_Sobas_Rozvod");
        call.set("RC1", self->rc1)
            .set("RC2", self->rc2)
            .set("Priezv", surnameOf(*self))
            .set("Meno", nameOf(*self));
        call.set("RodStav", "3").set("DatZmRodStav", dayText(self->day));
        op.calls.push_back(call);
        op.after.emplace_back(index, *self);
    }
    return op;
}

Operation Workload::voterCard() {
    const auto i = pick([](const ModelPerson& p) {
        // The date limit is repeated outside the brackets because the foreigner's branch has none
        // of its own.
        return (citizenWithPermanent(p) || (p.expected.registered && p.expected.foreigner)) &&
               p.day < lastDay;
    });
    if (!i) {
        return {};
    }
    ModelPerson a = persons_[*i];
    a.day += 1;
    const int kind = 1 + static_cast<int>(random_() % 4);
    // Another card of the same kind is expected to add no row. The first card of kind 3 turns the
    // mask from 0 into 8 and raises voterCards to one; the next of kind 3 finds the bit set and
    // leaves both as they are.
    if (!(a.voterCardKinds & (1U << kind))) {
        a.voterCardKinds |= 1U << kind;
        a.expected.voterCards += 1;
    }
    // The election date follows from the kind, 2027-03-15 for kind 3, so a repeated kind repeats
    // its date. The fixed zero before it requires a kind of one digit.
    ProcedureCall call(catalog_, "sp_VPreukaz");
    call.set("RC1", a.rc1)
        .set("RC2", a.rc2)
        .set("DruhVolby", kind)
        .set("DatumVolby", "2027-0" + std::to_string(kind) + "-15");
    call.set("CisloPreukazu", "P" + std::to_string(a.number % 100'000'000))
        .set("DatumVydania", dayText(a.day));
    return {"hlasovací preukaz", {call}, "", {{*i, a}}};
}

// The choice depends on persons_ as well as on the generator, so a seed repeats its operations
// only if the same ones are acknowledged or left undecided along the way.
Operation Workload::next() {
    using Maker = std::function<Operation()>;
    // The mix: registrations first among equals, every other kind in proportion to how often a
    // registry office performs it.
    const std::array<std::pair<int, Maker>, 17> mix{{
        {14, [this] { return registerPermanent(); }},
        {4, [this] { return registerTemporary(true); }},
        {5, [this] { return registerTemporary(false); }},
        {4, [this] { return extendTemporary(); }},
        {4, [this] { return registerAbroad(); }},
        {3, [this] { return registerForeigner(); }},
        {8, [this] { return change(); }},
        {8, [this] { return move(); }},
        {6, [this] { return deregisterPermanent(); }},
        {4, [this] { return deregisterTemporary(); }},
        {2, [this] { return deregisterAbroad(); }},
        {3, [this] { return cancel(); }},
        {5, [this] { return birth(); }},
        {3, [this] { return death(); }},
        {4, [this] { return marriage(); }},
        {2, [this] { return divorce(); }},
        {6, [this] { return voterCard(); }},
    }};
    // Summing the weights here, now 85, lets a weight be changed without adjusting anything else.
    int total = 0;
    for (const auto& [weight, make] : mix) {
        total += weight;
    }
    int draw = static_cast<int>(random_() % static_cast<unsigned>(total));
    for (const auto& [weight, make] : mix) {
        // Each weight covers a stretch of the range: a draw of 20 loses 14, then 4, and the
        // remaining 2 is below 5, which selects registerTemporary(false).
        if (draw < weight) {
            Operation op = make();
            // When nobody suits the kind drawn, a new person is registered instead. The caller
            // thus always gets at least one call, and a register with few suitable persons fills
            // up by itself.
            return op.calls.empty() ? registerPermanent() : op;
        }
        draw -= weight;
    }
    return registerPermanent();
}

// Each state is a complete copy of the person, so operations must be acknowledged in the order
// they were drawn; an older copy would undo what a newer one recorded.
void Workload::acknowledge(const Operation& operation) {
    for (const auto& [index, person] : operation.after) {
        persons_[index] = person;
    }
}

} // namespace crk::bench
