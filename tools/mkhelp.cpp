// Builds the help file TAVO.HLP from the topic sources under data/help:
//   mkhelp OUTPUT SOURCE...
//
// A source holds topics. A line "@name1 name2 ..." starts a topic and gives
// the index names that lead to it (lower case); the text lines follow, then
// the menu: a line "{N" (N: the menu's columns, 1 to 9), lines of a label, a
// "#" and a target (an index name, or top, last or quit), and a line "}".
// Lines beginning with "%" are comments. Two of them steer the test of the
// help's examples (tests/console/helpexamples_test.cpp), which reads these
// sources: "%text" marks the indented lines after it, up to the next empty
// line, as no examples (tables, synopses), and "%setup STATEMENT" is run
// before a topic's examples without being shown.
//
// A third gives the other words a topic answers to, words that other topics
// may answer to as well: "%also word1 word2 ...: label". A word that one
// topic alone answers to becomes an index name of that topic; a word that
// several answer to becomes a topic of its own, made here, whose menu offers
// each of them under its label ("logistic": the logistic distribution and
// logistic regression). A phrase is written with underscores for its blanks
// (logistic_regression): the browser looks a typed phrase up that way.
//
// The help file: lines ended by CR LF; line 1 the number of index lines (line
// 1 included, written with a leading 0); the index, sorted by bytes, of
// "name:offset" lines, the offset being the byte where the topic starts; then
// each topic: a "#" line with its names, its text, its menu. The tool refuses
// sources the browser would misread: an unknown menu target, a text line that
// would end the topic, a line too long, a name that would sort before line 1
// or end the index.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t MAXLINE = 148;     // characters of a line before its end
constexpr size_t MAXNAME = 43;      // longest name the browser looks up
constexpr size_t MAXMENU = 96;      // menu entries of a topic
constexpr size_t MAXLABEL = 64;     // a label in a menu of one column

struct topic {
    std::vector<std::string> names;
    std::vector<std::string> text;
    int ncols = 2;
    std::vector<std::pair<std::string, std::string>> menu;  // label, target
    std::string where;  // source and line, for messages
    std::vector<std::string> also;  // words of its %also lines
    std::string label;              // its label in the menu of a shared word
};

int failures = 0;

void fail(const std::string &where, const std::string &msg) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), msg.c_str());
    ++failures;
}

void readsource(const std::string &path, std::vector<topic> &topics) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path, "cannot be read");
        return;
    }
    std::string line;
    int lineno = 0;
    enum { NONE, TEXT, MENU, DONE } state = NONE;
    while (std::getline(in, line)) {
        ++lineno;
        std::string where = path + ":" + std::to_string(lineno);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("%also ", 0) == 0) {
            size_t colon = line.find(':');
            std::string label = colon == std::string::npos ? "" : line.substr(colon + 1);
            label.erase(0, label.find_first_not_of(' '));
            std::istringstream list(line.substr(6, colon == std::string::npos ? colon : colon - 6));
            std::vector<std::string> words;
            for (std::string w; list >> w;) words.push_back(w);
            if (state != TEXT) fail(where, "%also belongs to a topic's text");
            else if (words.empty() || label.empty()) fail(where, "an %also line is \"%also words: label\"");
            else if (!topics.back().label.empty() && topics.back().label != label) fail(where, "a topic has one label");
            else if (label.size() > MAXLABEL) fail(where, "label longer than " + std::to_string(MAXLABEL) + " characters");
            else {
                topics.back().also.insert(topics.back().also.end(), words.begin(), words.end());
                topics.back().label = label;
            }
            continue;
        }
        if (!line.empty() && line[0] == '%') continue;
        if (line.find('\t') != std::string::npos) fail(where, "tab in the text (use blanks)");
        if (line.size() > MAXLINE) fail(where, "line longer than " + std::to_string(MAXLINE) + " characters");
        if (!line.empty() && line[0] == '@') {
            if (state == TEXT || state == MENU) fail(where, "the topic before has no complete menu");
            topic t;
            t.where = where;
            std::istringstream names(line.substr(1));
            std::string n;
            while (names >> n) t.names.push_back(n);
            if (t.names.empty()) fail(where, "a topic without a name");
            topics.push_back(t);
            state = TEXT;
            continue;
        }
        if (state == NONE || state == DONE) {
            if (!line.empty()) fail(where, "text outside a topic");
            continue;
        }
        topic &t = topics.back();
        if (state == TEXT) {
            if (!line.empty() && line[0] == '{') {
                if (line.size() != 2 || line[1] < '1' || line[1] > '9') fail(where, "a menu line is {1 to {9");
                else t.ncols = line[1] - '0';
                state = MENU;
            } else if (!line.empty() && line[0] == '}') {
                fail(where, "a text line may not begin with }");
            } else if (t.text.empty() && !line.empty() && line[0] == '#') {
                fail(where, "the first text line may not begin with #");
            } else {
                t.text.push_back(line);
            }
        } else if (state == MENU) {
            if (!line.empty() && line[0] == '}') {
                state = DONE;
            } else {
                size_t hash = line.find('#');
                if (hash == std::string::npos) fail(where, "a menu line is label#target");
                else t.menu.emplace_back(line.substr(0, hash), line.substr(hash + 1));
            }
        }
    }
    if (state == TEXT || state == MENU) fail(path, "the last topic has no complete menu");
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkhelp OUTPUT SOURCE...\n");
        return 2;
    }
    std::vector<topic> topics;
    for (int i = 2; i < argc; ++i) readsource(argv[i], topics);

    auto checkname = [](const topic &t, const std::string &n) {
        if (n.size() > MAXNAME) fail(t.where, "name longer than 43 characters: " + n);
        if (std::any_of(n.begin(), n.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            fail(t.where, "names are lower case: " + n);
        if (n.find(':') != std::string::npos) fail(t.where, "a name may not hold ':': " + n);
    };
    std::map<std::string, size_t> byname;  // index name -> topic
    for (size_t k = 0; k < topics.size(); ++k) {
        for (auto &n : topics[k].names) {
            checkname(topics[k], n);
            if (!byname.emplace(n, k).second) fail(topics[k].where, "name given twice: " + n);
        }
    }
    // The words of %also lines: one topic's become its index names, a shared
    // one a topic of its own that offers each topic that answers to it.
    std::map<std::string, std::vector<size_t>> shared;
    for (size_t k = 0; k < topics.size(); ++k) {
        for (auto &w : topics[k].also) {
            checkname(topics[k], w);
            if (byname.count(w)) fail(topics[k].where, "an %also word that is an index name: " + w);
            auto &by = shared[w];
            if (std::find(by.begin(), by.end(), k) == by.end()) by.push_back(k);
        }
    }
    for (auto &[word, by] : shared) {
        if (by.size() == 1) {
            byname.emplace(word, by[0]);
            continue;
        }
        topic t;
        t.names = {word};
        t.where = "the topics of " + word;
        std::string phrase = word;
        std::replace(phrase.begin(), phrase.end(), '_', ' ');
        t.text = {"Topics about \"" + phrase + "\":"};
        t.ncols = 1;
        for (size_t k : by) t.menu.emplace_back(topics[k].label, topics[k].names[0]);
        byname.emplace(word, topics.size());
        topics.push_back(t);
    }
    if (!byname.count("top")) fail("sources", "no topic named top");
    for (auto &t : topics) {
        if (t.menu.size() > MAXMENU) fail(t.where, "more than 96 menu entries");
        for (auto &m : t.menu) {
            if (m.second != "top" && m.second != "last" && m.second != "quit" && !byname.count(m.second))
                fail(t.where, "menu target not in the index: " + m.second);
        }
    }

    // A menu's labels are index names too, looked up as the browser looks up
    // a typed phrase (words joined by underscores, lower case, at most 43
    // characters): a label typed after HELP leads where its menu line does.
    // A label that is the name of another topic (one that does not offer
    // the target), or that leads to two topics, is refused: typed, it would
    // lead elsewhere.
    std::map<std::string, std::pair<size_t, std::string>> bylabel;  // key -> topic, where
    for (auto &t : topics) {
        for (auto &m : t.menu) {
            auto target = byname.find(m.second);
            if (target == byname.end()) continue;
            std::string key;
            std::istringstream list(m.first);
            for (std::string w; list >> w;) key += (key.empty() ? "" : "_") + w;
            for (char &c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
            key = key.substr(0, MAXNAME);
            if (key.empty() || key == "top" || key == "last" || key == "quit") continue;
            // (a name whose topic offers the target, as the topics of a
            // shared word do, leads there in one step)
            auto named = byname.find(key);
            auto offers = [&](size_t k) {
                for (auto &e : topics[k].menu) {
                    auto to = byname.find(e.second);
                    if (to != byname.end() && to->second == target->second) return true;
                }
                return false;
            };
            if (named != byname.end() && named->second != target->second && !offers(named->second)) {
                fail(t.where, "the label \"" + m.first + "\" is the name of another topic than " + m.second);
                continue;
            }
            auto [at, fresh] = bylabel.emplace(key, std::make_pair(target->second, t.where));
            if (!fresh && at->second.first != target->second)
                fail(t.where, "the label \"" + m.first + "\" leads to two topics (also at " + at->second.second + ")");
        }
    }
    for (auto &[key, to] : bylabel) byname.emplace(key, to.first);

    // The topics' text, offsets counted from the topics' start.
    std::string body;
    std::vector<size_t> at(topics.size());
    auto put = [&body](const std::string &line) { body += line + "\r\n"; };
    for (size_t k = 0; k < topics.size(); ++k) {
        at[k] = body.size();
        std::string header = "#";
        for (auto &n : topics[k].names) header += (header.size() > 1 ? " " : "") + n;
        put(header);
        for (auto &l : topics[k].text) put(l);
        put("{" + std::to_string(topics[k].ncols));
        for (auto &m : topics[k].menu) put(m.first + "#" + m.second);
        put("}");
    }

    // The index: its size depends on the offsets' digits, so it is laid out
    // until the offsets stop changing.
    // Line 1 is a name of the bisection too: a leading 0 keeps it before every
    // name (topic names like "3d" sort before a count of 400 and more).
    std::string first = "0" + std::to_string(byname.size() + 1);
    for (auto &e : byname) {
        if (e.first <= first) fail(topics[e.second].where, "name sorts before line 1: " + e.first);
        if (e.first[0] == '#') fail(topics[e.second].where, "a name may not begin with #: " + e.first);
    }
    if (failures) return 1;
    std::string index;
    size_t base = 0;
    for (;;) {
        index = first + "\r\n";
        for (auto &e : byname) index += e.first + ":" + std::to_string(base + at[e.second]) + "\r\n";
        if (index.size() == base) break;
        base = index.size();
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << index << body;
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
