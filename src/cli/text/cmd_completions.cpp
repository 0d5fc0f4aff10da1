// `quorvance completions bash|zsh|fish`: the shell completions, made from the command table and
// the commands' own help texts, so that they name exactly what --help names.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace qrv::cli {

namespace {

// What an option's value is completed from.
struct OptionEntry {
  std::string Name;                   // "--json", "-o"
  std::vector<std::string> Args;      // "N", "FROM", "TO"; "FILE"; "DIR"
  std::string Description;            // its first line
  std::vector<std::string> Choices;   // "deg", "grad", "rad" (from the usage line)
  std::vector<std::string> Suffixes;  // "png", "svg" (FILE.png in its description)
  bool Repeats = false;               // N=VALUE options may be given several times
};

// What the three script writers know of a command, all of it taken from its table entry and its
// help text.
struct CommandEntry {
  std::string Name, Summary;
  std::vector<OptionEntry> Options;
  bool TakesFormula = false;  // FORMULA as its first argument
  std::vector<std::string> Choices;  // of its first argument: "quorvance NAME a|b|c"
};

// Splits at line feeds and keeps empty lines, which matter to OptionsOf: the first one ends the
// usage. "a\nb\n" gives "a", "b" and "", and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Splits at blanks, a run of them counting as one, so no word is ever empty. ZshOptionText relies
// on that when it looks at an argument's first character.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t j = s.find(' ', i);
    if (i < s.size()) out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    i = j == std::string::npos ? s.size() : j;
  }
  return out;
}


// Compared by range rather than with the C library's classification, so the answer does not depend
// on the locale.
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool WordChar(char c) {
  return Lower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The choices of the first "PREFIXa|b|c" in text: at least two lower-case words joined by bars
// right after the prefix (and the line's end after them, where `atLineEnd`); none when no
// occurrence of the prefix is followed by such a list.
std::vector<std::string> ChoicesAfter(const std::string& text, const std::string& prefix,
                                      bool atLineEnd) {
  // Goes on from one character after the last match, so a mention of the prefix in running text
  // does not hide a list further down.
  for (std::size_t at = text.find(prefix); at != std::string::npos;
       at = text.find(prefix, at + 1)) {
    std::size_t p = at + prefix.size(), end = p;
    while (end < text.size() && (Lower(text[end]) || text[end] == '|')) ++end;
    // Back off to the last whole word, as a list cannot end in a bar.
    while (end > p && text[end - 1] == '|') --end;
    const std::string list = text.substr(p, end - p);
    // Turned down: no lower-case text at all ("--axis N=x|y" stops at the N), a single word
    // without a bar, and lists with an empty item. An option with an ordinary argument thus gets
    // no choices.
    if (list.empty() || list.front() == '|' || list.find("||") != std::string::npos ||
        list.find('|') == std::string::npos)
      continue;
    // A list that ends the text without a line feed is turned down too.
    if (atLineEnd && (end >= text.size() || text[end] != '\n')) continue;
    std::vector<std::string> out;
    // After the last item q is set one past the size, which ends the loop. "deg|grad|rad" gives q
    // = 0, 4, 9 and then 13, against a size of 12.
    for (std::size_t q = 0; q <= list.size();) {
      const std::size_t bar = list.find('|', q);
      out.push_back(list.substr(q, bar == std::string::npos ? std::string::npos : bar - q));
      q = bar == std::string::npos ? list.size() + 1 : bar + 1;
    }
    return out;
  }
  return {};
}

// The file suffixes a description names: ".png" of three or four lower-case letters after
// "FILE", a parenthesis or a blank, and ending the word.
std::vector<std::string> SuffixesIn(const std::string& text) {
  // "FILE.png or .svg" gives "png" by the FILE rule and "svg" by the blank before its dot.
  // Duplicates are kept here; OptionsOf drops them.
  std::vector<std::string> out;
  for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
    // The check for four characters before the dot comes first, as dot - 4 is unsigned and would
    // wrap round near the start of the text.
    const bool after = dot > 0 && (text[dot - 1] == '(' || text[dot - 1] == ' ' ||
                                   (dot >= 4 && text.compare(dot - 4, 4, "FILE") == 0));
    if (!after) continue;
    // Digits, capitals and underscores are counted into the word as well, so that ".mp4" is
    // measured whole and then refused by the lower-case test, not cut down to "mp".
    std::size_t end = dot + 1;
    while (end < text.size() && WordChar(text[end])) ++end;
    const std::size_t length = end - dot - 1;
    if (length < 3 || length > 4) continue;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dot) + 1,
                     text.begin() + static_cast<std::ptrdiff_t>(end), Lower))
      continue;
    out.push_back(text.substr(dot + 1, length));
  }
  return out;
}
// The options of a help text: the lines of its "Options" block that start with a dash, each
// with the description that follows it on that line and the lines indented under it.
std::vector<OptionEntry> OptionsOf(const std::string& help) {
  // Works as one pass over the lines with three states (usage, heading, options), then a second
  // pass over the found options for the file suffixes. The result keeps the order of the help
  // text.
  std::vector<OptionEntry> options;
  const std::vector<std::string> lines = Lines(help);
  // The lines are joined by blanks, so that an option at the end of one usage line still has the
  // blank after it that the search for its choices needs.
  std::string usage;  // the usage lines, for the choices of an option
  bool inUsage = true, inOptions = false, inHeading = false;
  // Indexes and not pointers, because push_back may move the entries while the vector grows.
  std::vector<std::size_t> open;  // the options of the current line, to take more description
  for (const std::string& line : lines) {
    if (inUsage) {
      if (line.empty()) inUsage = false;
      usage += line + " ";
    }
    // The heading may run over lines ("Options (before the first token; ...):").
    if (line.rfind("Options", 0) == 0) {
      inOptions = true;
      // A heading that does not end in a colon goes on. The one of `learn` runs over three lines,
      // and the second begins with a dash as a key token; inHeading keeps all of them out of the
      // options.
      inHeading = line.back() != ':';
      continue;
    }
    if (inHeading) {
      inHeading = line.empty() || line.back() != ':';
      continue;
    }
    if (!inOptions) continue;
    // Empty lines do not end the block, only text that starts in the first column.
    if (!line.empty() && line[0] != ' ') break;  // the block ends at the next heading
    // Exactly two blanks and then a dash. Description lines are indented further, so a dash at
    // their start is not taken for an option.
    if (line.rfind("  -", 0) == 0) {
      // The search starts behind the indent, which is itself two blanks. For "  --json
      // print one" the gap follows "--json", leaving that as the written form and "print one" as
      // the description.
      const std::size_t gap = line.find("  ", 2);
      const std::string written = line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2);
      const std::string description =
          gap == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', gap));
      open.clear();
      std::size_t from = 0;
      while (from < written.size()) {
        // Several spellings on one line are split where a comma is followed by a dash, so a comma
        // inside an argument does not split.
        std::size_t comma = written.find(", -", from);
        std::vector<std::string> words =
            Words(written.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        // Steps over the comma and the blank but keeps the dash: in "-h, --help" the comma is at 2
        // and the next part starts at 4.
        from = comma == std::string::npos ? written.size() : comma + 2;
        if (words.empty()) continue;
        OptionEntry o;
        o.Name = words[0];
        // One entry per word behind the name: "--range FROM TO" gets two, while "--json" gets
        // none.
        o.Args.assign(words.begin() + 1, words.end());
        o.Description = description;
        // "--param N=VALUE" has the first argument "N=VALUE" and so counts as repeatable.
        o.Repeats = !o.Args.empty() && o.Args[0].find('=') != std::string::npos;
        // "--unit deg|grad|rad" in the usage lines.
        o.Choices = ChoicesAfter(usage, o.Name + " ", false);
        options.push_back(o);
        open.push_back(options.size() - 1);
      }
      if (!description.empty()) continue;
    }
    // A description line: the first one is the option's summary if it had none; every one may
    // name the suffixes of the files it takes.
    const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    for (std::size_t k : open) {
      if (options[k].Description.empty()) options[k].Description = text;
    }
  }
  // The suffixes named in each option's whole description (its lines up to the next option).
  for (OptionEntry& o : options) {
    // Only an argument written exactly FILE is looked at. The "FILE|-" of --import gets no
    // suffixes and is later completed with files of every type.
    if (std::find(o.Args.begin(), o.Args.end(), "FILE") == o.Args.end()) continue;
    // The line feed and the indent tie the match to the option's own line, so that mentions of it
    // in the usage or in other descriptions are passed over.
    const std::size_t at = help.find("\n  " + o.Name + " ");
    if (at == std::string::npos) continue;
    // One past the line feed just matched, as the search would otherwise find this same option
    // again. The last option's block runs to the end of the help text.
    const std::size_t next = help.find("\n  -", at + 1);
    const std::string block = help.substr(at, next == std::string::npos ? std::string::npos : next - at);
    for (const std::string& s : SuffixesIn(block)) {
      // Each suffix once, in the order of its first mention.
      if (std::find(o.Suffixes.begin(), o.Suffixes.end(), s) == o.Suffixes.end())
        o.Suffixes.push_back(s);
    }
  }
  return options;
}

// Parses every command's help on each call. Sorting by name makes the scripts independent of the
// order in which the commands were registered.
std::vector<CommandEntry> CommandEntries() {
  std::vector<CommandEntry> entries;
  for (const Command& c : Commands()) {
    CommandEntry s;
    s.Name = c.Name;
    s.Summary = c.Summary;
    s.Options = OptionsOf(c.Help);
    const std::string help = c.Help;
    // True when a usage line puts FORMULA right behind the command, as with "quorvance solve
    // FORMULA". "quorvance formulas --show FORMULA" does not match, as there the word belongs to
    // an option.
    s.TakesFormula = help.find(std::string("quorvance ") + c.Name + " FORMULA") != std::string::npos;
    // "quorvance completions bash|zsh|fish" at the end of its line gives three choices. The line
    // end is asked for so that a list with more usage behind it does not count.
    s.Choices = ChoicesAfter(help, std::string("quorvance ") + c.Name + " ", true);
    entries.push_back(s);
  }
  std::sort(entries.begin(), entries.end(),
            [](const CommandEntry& a, const CommandEntry& b) { return a.Name < b.Name; });
  return entries;
}

// Compares the whole argument as written: "FILE" matches neither "FILE|-" nor "[FILE", which is
// why callers ask for "FILE|-" separately.
bool Takes(const OptionEntry& o, const char* arg) {
  return std::find(o.Args.begin(), o.Args.end(), arg) != o.Args.end();
}

// Text in single quotes for a shell.
std::string Quoted(const std::string& s) {
  // A quote inside closes the quoted text, adds an escaped quote and opens it again: don't becomes
  // 'don'\''t'.
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The separator goes in only once something stands before it, so an empty list gives an empty
// text.
std::string Joined(const std::vector<std::string>& items, const char* sep = " ") {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : sep) + i;
  return out;
}

// ---- bash ----

std::string BashValueCase(const std::string& command, const OptionEntry& o) {
  // One arm of the script's `case`, with the pattern "command:option" against the command found
  // and the word before the cursor. The first kind that fits decides, so choices win over folders,
  // and known suffixes over files of any type. An option with nothing to complete, such as --json
  // or "--param N=VALUE", gets no arm. The arm returns, so that the code below it in the script
  // cannot overwrite its COMPREPLY.
  std::string action;
  if (!o.Choices.empty())
    action = "COMPREPLY=($(compgen -W " + Quoted(Joined(o.Choices)) + " -- \"$cur\"))";
  else if (Takes(o, "DIR"))
    action = "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))";
  else if (!o.Suffixes.empty())
    action = "_quorvance_files " + Joined(o.Suffixes);
  else if (Takes(o, "FILE") || Takes(o, "FILE|-"))
    action = "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))";
  else if (Takes(o, "FORMULA"))
    action = "_quorvance_formula_names";
  else
    return "";
  return "    " + command + ":" + o.Name + ") " + action + "; return ;;\n";
}

// Writes a script that finds the command word, tries the value of an option just before the
// cursor, and then offers options, commands or first arguments.
std::string Bash(const std::vector<CommandEntry>& commands, const std::vector<OptionEntry>& global) {
  std::vector<std::string> names, globals;
  for (const CommandEntry& c : commands) names.push_back(c.Name);
  for (const OptionEntry& o : global) globals.push_back(o.Name);
  // The helper functions take no cursor word: they read `cur`, a local of _quorvance, which bash
  // shows to the functions it calls. Names are read a line at a time and not split at blanks, and
  // printf '%q' escapes them, so "Simple Sine Wave" is inserted as one argument.
  std::string out =
      "# bash completion for quorvance; made by `quorvance completions bash` from its --help\n"
      "\n"
      "# Files with one of the given suffixes (any case), and folders to walk into.\n"
      "_quorvance_files() {\n"
      "  local f e\n"
      "  COMPREPLY=()\n"
      "  compopt -o filenames 2>/dev/null\n"
      "  while IFS= read -r f; do\n"
      "    if [[ -d $f ]]; then COMPREPLY+=(\"$f\"); continue; fi\n"
      "    for e; do [[ ${f,,} == *.\"$e\" ]] && COMPREPLY+=(\"$f\"); done\n"
      "  done < <(compgen -f -- \"$cur\")\n"
      "}\n"
      "\n"
      "# The names of the formula list, as `quorvance formulas` prints them.\n"
      "_quorvance_formula_names() {\n"
      "  local name\n"
      "  COMPREPLY=()\n"
      "  while IFS= read -r name; do\n"
      "    [[ $name == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$name\")\")\n"
      "  done < <(\"${COMP_WORDS[0]}\" formulas 2>/dev/null | cut -f2)\n"
      "}\n"
      "\n"
      "_quorvance() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} cmd= i\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      " + Joined(names, "|") + ") cmd=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  case ${cmd:-}:$prev in\n";
  // The command "*" lets a global option match behind any command and also before one, where the
  // text tested is ":--data-dir".
  for (const OptionEntry& o : global) out += BashValueCase("*", o);
  // The help of a command may list global options again, as it does --data-dir. They are left out
  // here because the arms above already take them.
  for (const CommandEntry& c : commands)
    for (const OptionEntry& o : c.Options)
      if (std::none_of(global.begin(), global.end(),
                       [&o](const OptionEntry& g) { return g.Name == o.Name; }))
        out += BashValueCase(c.Name, o);
  // _quorvance_files empties COMPREPLY before it fills it, so it has to run first and the command
  // names are added with +=. The `return` keeps the words before a command apart from the `case`
  // on the command.
  out +=
      "  esac\n"
      "  if [[ -z $cmd ]]; then\n"
      "    if [[ $cur == -* ]]; then\n"
      "      COMPREPLY=($(compgen -W " + Quoted(Joined(globals)) + " -- \"$cur\"))\n"
      "    else\n"
      "      # a command, or a table file to open in the window\n"
      "      _quorvance_files qvt\n"
      "      COMPREPLY+=($(compgen -W " + Quoted(Joined(names)) + " -- \"$cur\"))\n"
      "    fi\n"
      "    return\n"
      "  fi\n"
      "  case $cmd in\n";
  // Here the options are not filtered: the global ones a command's help names are offered after a
  // dash as well.
  for (const CommandEntry& c : commands) {
    std::vector<std::string> options;
    for (const OptionEntry& o : c.Options) options.push_back(o.Name);
    out += "    " + c.Name + ")\n";
    out += "      if [[ $cur == -* ]]; then\n";
    out += "        COMPREPLY=($(compgen -W " + Quoted(Joined(options)) + " -- \"$cur\"))\n";
    if (c.TakesFormula) {
      // The script's loop leaves i at the command word, so i + 1 is its first argument: for
      // "quorvance solve Si" i is 1 and COMP_CWORD is 2. A formula name is offered only there.
      out += "      elif ((i + 1 == COMP_CWORD)); then\n";
      out += "        _quorvance_formula_names\n";
    } else if (!c.Choices.empty()) {
      // A command has either a formula or a fixed list in this place, and the formula wins if its
      // help should show both.
      out += "      elif ((i + 1 == COMP_CWORD)); then\n";
      out += "        COMPREPLY=($(compgen -W " + Quoted(Joined(c.Choices)) + " -- \"$cur\"))\n";
    }
    out += "      fi ;;\n";
  }
  out +=
      "  esac\n"
      "}\n"
      "complete -F _quorvance quorvance\n";
  return out;
}

// ---- zsh ----

// A description for _arguments: no brackets or colons, quotes doubled for single quotes.
std::string ZshText(std::string s) {
  // In an _arguments spec a bracket ends the description and a colon starts the next field, so
  // both become blanks. Taken by value, as it is changed in place.
  for (char& c : s)
    if (c == '[' || c == ']' || c == ':') c = ' ';
  std::string out;
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out;
}

// Builds one quoted spec. "--param N=VALUE" becomes '*--param[description]:N=VALUE: ', where the
// star lets zsh offer the option again after its first use.
std::string ZshOptionText(const OptionEntry& o) {
  std::string written = std::string(o.Repeats ? "*" : "") + o.Name + "[" + ZshText(o.Description) +
                     "]";
  // Each argument adds its own ":message:action" pair, so that "--range FROM TO" asks for two
  // values in turn.
  for (std::size_t k = 0; k < o.Args.size(); ++k) {
    const std::string& a = o.Args[k];
    // A single blank as action makes zsh show the message and offer no matches, which suits free
    // values such as numbers.
    std::string action = " ";
    if (!o.Choices.empty())
      action = "(" + Joined(o.Choices) + ")";
    else if (a == "DIR")
      action = "_files -/";
    else if (!o.Suffixes.empty())
      action = "_files -g \"*.(" + Joined(o.Suffixes, "|") + ")\"";
    else if (a == "FILE" || a == "FILE|-")
      action = "_files";
    else if (a == "FORMULA")
      action = "_quorvance_formula_names";
    // Placed after the chain so that it overrides whatever was chosen there.
    if (a.front() == '[') action = " ";  // "[FILE [FORMULA]...]": left to the user
    written += ":" + ZshText(a) + ":" + action;
  }
  return "'" + written + "'";
}

std::string Zsh(const std::vector<CommandEntry>& commands, const std::vector<OptionEntry>& global) {
  // _quorvance_program is not declared local, because _quorvance_formula_names reads it when it
  // runs the program. The (f) flag splits that output at line feeds alone, which keeps names with
  // blanks whole.
  std::string out =
      "#compdef quorvance\n"
      "# zsh completion for quorvance; made by `quorvance completions zsh` from its --help\n"
      "\n"
      "_quorvance_formula_names() {\n"
      "  local -a names\n"
      "  names=(${(f)\"$($_quorvance_program formulas 2>/dev/null | cut -f2)\"})\n"
      "  compadd -a names\n"
      "}\n"
      "\n"
      "_quorvance() {\n"
      "  local curcontext=$curcontext state line\n"
      "  # the program as typed: the words are the command's own once it is chosen\n"
      "  _quorvance_program=${words[1]}\n"
      "  local -a commands\n"
      "  commands=(\n";
  // _describe splits each entry at its colon into the word and its description.
  for (const CommandEntry& c : commands)
    out += "    '" + c.Name + ":" + ZshText(c.Summary) + "'\n";
  out += "  )\n  _arguments -C \\\n";
  // Every spec ends in a backslash, as all of them form one _arguments call that the '*::' spec
  // below finishes.
  for (const OptionEntry& o : global) out += "    " + ZshOptionText(o) + " \\\n";
  // The first word goes to the state "command" and the rest to "arguments". The double colon in
  // '*::' narrows `words` to that rest, so $words[1] is then the command's name.
  out +=
      "    '1: :->command' \\\n"
      "    '*:: :->arguments' && return\n"
      "  case $state in\n"
      "    command)\n"
      "      _describe -t commands command commands\n"
      "      _files -g '*.qvt'\n"
      "      ;;\n"
      "    arguments)\n"
      "      case $words[1] in\n";
  for (const CommandEntry& c : commands) {
    out += "        " + c.Name + ")\n          _arguments \\\n";
    for (const OptionEntry& o : c.Options) out += "            " + ZshOptionText(o) + " \\\n";
    // Position 1 counts from behind the command's name here, for the same reason.
    if (c.TakesFormula) out += "            '1:formula:_quorvance_formula_names' \\\n";
    if (!c.Choices.empty())
      out += "            '1:" + c.Name + ":(" + Joined(c.Choices) + ")' \\\n";
    // Takes the remaining arguments and, having no backslash, closes this command's _arguments
    // call. It must stay last.
    out += "            '*: :_default'\n          ;;\n";
  }
  out +=
      "      esac\n"
      "      ;;\n"
      "  esac\n"
      "}\n"
      "\n"
      "_quorvance \"$@\"\n";
  return out;
}

// ---- fish ----

// The option with its description, then (without one, which fish would give every value) what
// its value is completed from.
std::string FishOption(const std::string& condition, const OptionEntry& o) {
  // `condition` is a fish command that decides when the option is offered. It is quoted whole, as
  // fish runs it later.
  std::string line = "complete -c quorvance -n " + Quoted(condition);
  // A name of two characters is a short option: "-o" gives "-s o", while "--json" loses both
  // dashes and gives "-l json".
  line += o.Name.size() == 2 ? " -s " + o.Name.substr(1) : " -l " + o.Name.substr(2);
  std::string out = line + (o.Description.empty() ? "" : " -d " + Quoted(o.Description));
  if (o.Args.empty()) return out + "\n";
  // An option with arguments needs a value and by itself offers no files; the second line, where
  // there is one, adds the candidates. The kinds are tried in the same order as in BashValueCase.
  out += " -x\n";
  if (!o.Choices.empty()) return out + line + " -x -a " + Quoted(Joined(o.Choices)) + "\n";
  if (Takes(o, "DIR")) return out + line + " -x -a '(__fish_complete_directories)'\n";
  if (!o.Suffixes.empty())
    return out + line + " -x -a '(__quorvance_files " + Joined(o.Suffixes) + ")'\n";
  // -F brings files back for this option, which the script's general "complete -c quorvance -f"
  // turns off.
  if (Takes(o, "FILE") || Takes(o, "FILE|-")) return out + line + " -r -F\n";
  if (Takes(o, "FORMULA")) return out + line + " -x -a '(__quorvance_formula_names)'\n";
  // A free value: fish knows that one must follow but has nothing to offer.
  return out;
}

std::string Fish(const std::vector<CommandEntry>& commands, const std::vector<OptionEntry>& global) {
  std::vector<std::string> names;
  for (const CommandEntry& c : commands) names.push_back(c.Name);
  // `command` runs the program itself and not a fish function of the same name. cut -f2 takes the
  // name from the tabbed lines that `quorvance formulas` prints. Folders are given a slash at the
  // end so that completion can go on inside them.
  std::string out =
      "# fish completion for quorvance; made by `quorvance completions fish` from its --help\n"
      "\n"
      "function __quorvance_formula_names\n"
      "    command quorvance formulas 2>/dev/null | cut -f2\n"
      "end\n"
      "\n"
      "# Files with one of the given suffixes (any case), and folders to walk into.\n"
      "function __quorvance_files\n"
      "    set -l token (commandline -ct)\n"
      "    for f in $token*\n"
      "        if test -d $f\n"
      "            echo $f/\n"
      "        else\n"
      "            for e in $argv\n"
      "                string match -qi -- \"*.$e\" $f; and echo $f\n"
      "            end\n"
      "        end\n"
      "    end\n"
      "end\n"
      "\n"
      "complete -c quorvance -f\n";
  // Holds until one of the command names stands on the line; the global options, the table files
  // and the commands themselves are offered only up to then.
  const std::string none = "not __fish_seen_subcommand_from " + Joined(names);
  for (const OptionEntry& o : global) out += FishOption(none, o);
  out += "complete -c quorvance -n " + Quoted(none) + " -a '(__quorvance_files qvt)'\n";
  for (const CommandEntry& c : commands)
    out += "complete -c quorvance -n " + Quoted(none) + " -a " + c.Name + " -d " +
           Quoted(c.Summary) + "\n";
  // From here on each line is bound to its own command. Global options appear again only where
  // that command's help names them.
  for (const CommandEntry& c : commands) {
    const std::string in = "__fish_seen_subcommand_from " + c.Name;
    for (const OptionEntry& o : c.Options) out += FishOption(in, o);
    if (c.TakesFormula)
      out += "complete -c quorvance -n " + Quoted(in) + " -x -a '(__quorvance_formula_names)'\n";
    if (!c.Choices.empty())
      out += "complete -c quorvance -n " + Quoted(in) + " -x -a " + Quoted(Joined(c.Choices)) + "\n";
  }
  return out;
}

// This text is input as well as output: CommandEntries reads the three shells from its usage line,
// so a shell added there is offered at once, but RunCompletions has to know it too.
constexpr const char* kCompletionsHelp =
    "Usage: quorvance completions bash|zsh|fish\n"
    "\n"
    "Prints the completion script of a shell for quorvance: its commands, their options, the\n"
    "names of the formula list (read from `quorvance formulas` as you type) and the types of\n"
    "file each option takes. The installed program has them in the shells' own places; to\n"
    "use one by hand:\n"
    "  source <(quorvance completions bash)\n"
    "\n"
    "Options:\n"
    "  --help            show this text\n";

// Takes exactly one argument, so no global option may follow this command. What it throws is
// printed by Dispatch, which then returns 2.
int RunCompletions(const std::vector<std::string>& args, const GlobalOptions&) {
  if (args.size() != 1) throw std::runtime_error("completions takes one shell: bash, zsh or fish");
  const std::vector<CommandEntry> commands = CommandEntries();
  // The general usage text has the same "Options:" layout as a command's help, so the same parser
  // gives the global options.
  const std::vector<OptionEntry> global = OptionsOf(UsageText());
  if (args[0] == "bash") {
    std::cout << Bash(commands, global);
  } else if (args[0] == "zsh") {
    std::cout << Zsh(commands, global);
  } else if (args[0] == "fish") {
    std::cout << Fish(commands, global);
  } else {
    throw std::runtime_error("completions knows bash, zsh and fish, not '" + args[0] + "'");
  }
  return 0;
}

// The constant exists for the effect of its initialiser, which enters the command in the table;
// nothing reads its value.
[[maybe_unused]] const bool kRegistered = Register(
    {"completions", "print the completion script of bash, zsh or fish", kCompletionsHelp,
     RunCompletions});

}  // namespace

}  // namespace qrv::cli
