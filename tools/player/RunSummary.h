#pragma once
// The account of a scripted run, for the app's last line: levels passed, triples cleared, and the
// money and diamonds on the account. It is the app's record, not the finger's: it follows the game
// server's replies ("idiom/levelinfo", "idiom/answer") and reads the account mirror at the end.
#include <memory>
#include <string>

namespace player {

class RunSummary {
public:
    RunSummary();
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // Follows the replies from the frame on which the data module exists.
    void Start();
    void Stop();

    int levelsPassed() const;
    int triplesCleared() const { return triples_; }

    // The end of the run: takes the client's balances from the account mirror, then asks the server
    // for its cash page ("mainCashDrawPage") to set the server's beside them.
    void Finish();
    // The server's answer is in (or could not come).
    bool Finished() const { return finished_; }

    // "autoplay: levels passed 1, triples cleared 12, money 3.5元, diamonds 20", and after Finish
    // ", server money 3.5元, diamonds 20" (or ", server money unknown").
    std::string Line() const;

private:
    struct Observers;
    void Attach();
    void Detach();

    std::unique_ptr<Observers> observers_;
    int step_ = -1;
    bool attached_ = false;
    int firstLevel_ = 0;  // 0: no level reply yet
    int lastLevel_ = 0;
    int triples_ = 0;
    bool finishing_ = false;
    bool finished_ = false;
    int clientMoney_ = -1;  // cents; -1 until Finish
    int clientDiamonds_ = -1;
    int serverMoney_ = -1;  // cents; -1 until the server answered
    int serverDiamonds_ = -1;
};

}  // namespace player
