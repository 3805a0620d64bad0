#pragma once

#include "procedure_call.h"
#include "register_model.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace crk::bench {

// A person as one client of the load sees it: its birth number, what the harness knows of it, and
// the record the register must hold after every acknowledged operation.
struct ModelPerson {
    long number{0};
    std::string rc1;
    std::string rc2;
    bool madeByLoad{false};     // its personal data are the harness's own (names, birth date)
    std::string born;           // DatNar (ISO)
    int day{0};                 // its last operation's date, as days after 1 January 2025
    unsigned voterCardKinds{0}; // a bit for each kind of election it has a card for
    int nameVersion{0};
    long spouse{-1}; // index of the spouse among the client's persons
    std::string spouseSurname;
    std::string spouseName;
    PersonRecord expected;
    // An operation on it was left undecided: no later operation touches it or its spouse, so that
    // the check can still tell the operation's two outcomes apart.
    bool undecided{false};
};

// One operation of the register as the application performs it: its calls in one transaction, the
// refusal it must end with (empty: it must succeed), and the persons' records once it is acknowledged.
struct Operation {
    std::string kind;
    std::vector<ProcedureCall> calls;
    std::string refusal;
    std::vector<std::pair<std::size_t, ModelPerson>> after;
};

// The seeded mix of operations of one client. Every client works on persons of its own (those of the
// generated register it inherits, and those it registers), so that it knows what each must hold;
// the clients meet in the shared rows: addresses, the office, the year's report numbers, the indexes.
class Workload {
public:
    Workload(const ProcedureCatalog& catalog, int client, unsigned seed, int addresses,
             std::vector<ModelPerson> inherited);

    Operation next();
    void acknowledge(const Operation& operation);
    // The operation was sent but its answer never came (the server went away): either outcome may
    // have become durable.
    void leaveUndecided(const Operation& operation);

    const std::vector<ModelPerson>& persons() const { return persons_; }
    const std::vector<Operation>& undecided() const { return undecided_; }

private:
    std::size_t newPerson();
    // A random person for whom the condition holds, or none after a few tries.
    template <class Condition> std::optional<std::size_t> pick(Condition condition);
    ProcedureCall personCall(const std::string& procedure, const ModelPerson& person,
                             const ModelPerson& after);
    int randomAddress();

    Operation registerPermanent();
    Operation registerTemporary(bool newcomer);
    Operation extendTemporary();
    Operation registerAbroad();
    Operation registerForeigner();
    Operation change();
    Operation move();
    Operation deregisterPermanent();
    Operation deregisterTemporary();
    Operation deregisterAbroad();
    Operation cancel();
    Operation birth();
    Operation death();
    Operation marriage();
    Operation divorce();
    Operation voterCard();

    const ProcedureCatalog& catalog_;
    std::mt19937 random_;
    int addresses_;
    std::vector<ModelPerson> persons_;
    long nextNumber_;
    std::vector<Operation> undecided_;
};

} // namespace crk::bench
