#pragma once
// Reads the JSON form of a controller (described in AnimatorController.h). Every fault is
// collected with where it is, so a designer sees all of them at once; a faulty file gives no
// controller at all rather than half of one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"

namespace platform {

class AnimatorControllerParser {
public:
    explicit AnimatorControllerParser(std::string_view source);

    // Null when the text has faults; they are logged as errors naming the source.
    std::shared_ptr<const AnimatorController> Parse(std::string_view text);
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void ReadParameters(const nlohmann::json& root);
    void ReadParameter(const nlohmann::json& entry, const std::string& where);
    void ReadLayer(const nlohmann::json& entry, int index);
    void ReadState(const nlohmann::json& entry, const std::string& where, AnimatorLayer& layer, AnimatorState& state);
    void ReadEvents(const nlohmann::json& entry, const std::string& where, AnimatorState& state);
    std::vector<AnimatorTransition> ReadTransitions(const nlohmann::json& list, const std::string& where,
                                                    const AnimatorLayer& layer, bool fromAnyState);
    bool ReadTransition(const nlohmann::json& entry, const std::string& where, const AnimatorLayer& layer,
                        bool fromAnyState, AnimatorTransition& transition);
    bool ReadCondition(const nlohmann::json& entry, const std::string& where, AnimatorCondition& condition);
    void WarnUnknownKeys(const nlohmann::json& object, const std::string& where,
                         std::initializer_list<std::string_view> known);
    void Fault(const std::string& where, const std::string& what);

    std::string source_;
    std::vector<std::string> faults_;
    std::shared_ptr<AnimatorController> controller_;
};

}  // namespace platform
