#pragma once
namespace eng {
class World;
}
// The holdings of the main screen: the buildings', kingdoms' and countries' icons on the
// field, their three panels with template rows, the tab buttons that open them, the income
// effect templates and the three managers. Built after the heads-up display.
void BuildHoldings(eng::World& w);
