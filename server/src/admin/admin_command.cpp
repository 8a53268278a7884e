/*
 * Declares the operator subcommands on the command line parser and carries out the chosen one
 * against the store. The constructor binds flags and arguments to members, parsing fills them, and
 * Run then reads them, so Run has to come after the parse. Run opens the store itself, calls it
 * for the one parsed subcommand and prints tab-separated rows through the helpers above it. Store
 * errors travel as a Status to the end of Run, where they become a message and an exit code.
 */
#include "admin/admin_command.h"

#include <memory>
#include <optional>

#include "routes/document_id.h"
#include "store/store_factory.h"

namespace trivexa::server {

namespace {

void PrintRedemption(const Redemption& r, std::ostream& out)
{
    out << r.id << '\t' << StateName(r.state) << '\t' << r.android_id << '\t' << r.mobile_no << '\t' << r.currency
        << ' ' << r.currency_type << '\t' << r.payment_type << '\t' << r.created_at << '\n';
}

// The document, then the balance history and the decisions on the device's requests.
Status PrintPlayer(Store& store, const std::string& device, std::ostream& out)
{
    std::string document;
    std::vector<BalanceChange> history;
    std::vector<AuditEntry> audit;
    Status status = store.Get(device, &document);
    // Each read runs only if the one before succeeded, and printing waits for all three, so a
    // failure leaves no partial report on `out`.
    if (status.ok()) status = store.ListBalanceHistory(device, &history);
    if (status.ok()) status = store.ListAudit(device, &audit);
    if (!status.ok()) return status;
    out << document << "\n";
    out << "balance history (time, Doller, source):\n";
    for (const auto& change : history) out << change.at << '\t' << change.doller << '\t' << change.source << '\n';
    out << "decisions (request, state, time, from):\n";
    for (const auto& entry : audit)
        out << entry.redemption_id << '\t' << StateName(entry.state) << '\t' << entry.at << '\t' << entry.address
            << '\n';
    return Status::OK();
}

// device, entry, amount, balance after, reason, request id
void PrintLedgerEntry(const LedgerEntry& e, std::ostream& out)
{
    out << e.android_id << '\t' << e.entry << '\t' << e.amount << '\t' << e.balance << '\t' << e.reason << '\t'
        << e.redemption_id << '\n';
}

// Maps the --state word to a stored state. "all" matches no case and gives nullopt, which carries
// no state to filter by; the option's own check keeps other words from getting here.
std::optional<int> StateFilter(const std::string& name)
{
    if (name == "pending") return Redemption::kPending;
    if (name == "approved") return Redemption::kApproved;
    if (name == "rejected") return Redemption::kRejected;
    return std::nullopt;
}

}  // namespace

AdminCommand::AdminCommand(CLI::App& app)
{
    admin_ = app.add_subcommand("admin", "operator commands on the store");
    admin_->fallthrough();  // the store flags may come after "admin"
    // Exactly one subcommand must be given, which is why Run can test them in an else-if chain.
    admin_->require_subcommand(1);
    list_ =
        admin_->add_subcommand("list", "list redemption requests (id, state, device, mobile, value, payment, time)");
    // Without the flag, state_ keeps its initial "pending", so a plain "list" shows only the
    // requests awaiting a decision.
    list_->add_option("--state", state_, "pending, approved, rejected or all")
        ->check(CLI::IsMember({"pending", "approved", "rejected", "all"}));
    approve_ =
        admin_->add_subcommand("approve", "approve a pending redemption request (its value stays off the balance)");
    // Approve and reject write to the same request_id_, as show and ledger share device_id_; only
    // one of them is parsed per run.
    approve_->add_option("id", request_id_, "request id")->required();
    reject_ = admin_->add_subcommand("reject", "reject a pending redemption request and give its value back");
    reject_->add_option("id", request_id_, "request id")->required();
    show_ = admin_->add_subcommand("show", "print a player's document, balance history and decisions");
    show_->add_option("device", device_id_, "device id")->required();
    ledger_ = admin_->add_subcommand("ledger",
                                     "list the server's changes to stored balances (device, entry, amount, "
                                     "balance after, reason, request id)");
    ledger_->add_option("device", device_id_, "only this device");
    // Lets flags placed after the inner subcommand pass up to "admin", which in turn passes them
    // to the app.
    for (CLI::App* command : {list_, approve_, reject_, show_, ledger_}) command->fallthrough();
}

int AdminCommand::Run(const ServerSettings& settings, std::ostream& out, std::ostream& err) const
{
    // Show requires a device while ledger takes it as an option, so an empty id is accepted only
    // for ledger.
    bool names_device = show_->parsed() || (ledger_->parsed() && !device_id_.empty());
    if (names_device && !IsValidDocumentId(device_id_)) {
        err << "not a device id: " << device_id_ << "\n";
        // A malformed id ends the run before the store is opened, with exit code 2 to tell it from
        // the 1 of a store error.
        return 2;
    }
    std::unique_ptr<Store> store;
    Status status = StoreFactory::Open(settings, &store);
    // Every branch tests the status first, so a failed open skips them all and reaches the error
    // output below.
    if (status.ok() && list_->parsed()) {
        std::vector<Redemption> requests;
        status = store->ListRedemptions(StateFilter(state_), &requests);
        for (const auto& r : requests) PrintRedemption(r, out);
    } else if (status.ok() && (approve_->parsed() || reject_->parsed())) {
        int state = approve_->parsed() ? Redemption::kApproved : Redemption::kRejected;
        status = store->DecideRedemption(request_id_, state, AuditEntry::kCommandLine);
        if (status.ok()) out << "request " << request_id_ << (approve_->parsed() ? " approved\n" : " rejected\n");
    } else if (status.ok() && show_->parsed()) {
        status = PrintPlayer(*store, device_id_, out);
    } else if (status.ok() && ledger_->parsed()) {
        std::vector<LedgerEntry> entries;
        // With no device given, device_id_ is passed on empty.
        status = store->ListLedger(device_id_, &entries);
        for (const auto& e : entries) PrintLedgerEntry(e, out);
    }
    if (status.ok()) return 0;
    err << status.ToString() << "\n";
    return 1;
}

}  // namespace trivexa::server
