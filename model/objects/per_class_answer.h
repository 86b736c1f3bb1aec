#pragma once
// An answer about an object that its class alone decides (which class it
// is or derives from, what its class draws like), worked out once per
// class during one run over many objects: a large selection or block is of
// a dozen classes, and a cast's search of the class hierarchy, or a row of
// class comparisons, for each of its objects cost more than the work it
// chose. Kept for one run only, while its objects (and so their classes'
// modules) exist.

#include <typeinfo>
#include <utility>
#include <vector>

template <class Answer>
class PerClassAnswer {
 public:
  // ask(object) answers for the object's class the first time it is met.
  template <class Object, class Ask>
  Answer For(const Object& object, Ask&& ask) {
    const std::type_info* type = &typeid(object);
    for (const auto& [seen, answer] : answers_)
      if (seen == type) return answer;
    const Answer answer = ask(object);
    answers_.emplace_back(type, answer);
    return answer;
  }
  // Ends a run: the classes met may be gone before the next.
  void Clear() { answers_.clear(); }

 private:
  // A class met through two records of its type (two modules) has two
  // entries with the same answer.
  std::vector<std::pair<const std::type_info*, Answer>> answers_;
};
