// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window's lookup handlers.
#include <string>
#include <vector>

#include "controls.h"
#include "elapsed.h"
#include "main_form.h"
#include "resolver.h"

Timestamp LookupStart = 0.0;
Timestamp LookupFinish = 0.0;

namespace {

// The host name of a dotted address; empty when the resolver gives none.
std::string HostByAddress(const std::string& address) {
    if (!StartSockets()) {
        return {};
    }
    std::string name = HostName(ParseAddress(address));
    ReleaseSockets();
    return name;
}

}  // namespace

void HostToAddressClick(MainForm* self, Sender* /*sender*/) {
    // First, so the time covers reading the field too.
    LookupStart = CurrentTimestamp();
    const std::string name = TextOf(self->HostEdit);
    if (StartSockets()) {
        const std::vector<Ipv4Address> addresses = HostAddresses(name);
        if (!addresses.empty()) {
            SetText(self->AddressEdit, AddressText(addresses.front()));
        }
        ReleaseSockets();
    }
    LookupFinish = CurrentTimestamp();
    SetText(self->ElapsedLabel, ElapsedText(LookupFinish - LookupStart));
}

void AddressToHostClick(MainForm* self, Sender* /*sender*/) {
    LookupStart = CurrentTimestamp();
    const std::string address = TextOf(self->AddressEdit);
    const std::string name = HostByAddress(address);
    // Also when empty: a reverse lookup that finds nothing clears the field.
    SetText(self->HostEdit, name);
    LookupFinish = CurrentTimestamp();
    SetText(self->ElapsedLabel, ElapsedText(LookupFinish - LookupStart));
}

void MyIpClick(MainForm* self, Sender* /*sender*/) {
    // First, so lines of an earlier run never remain, whatever follows.
    ClearLines(self->AddressList);
    if (!StartSockets()) {
        return;
    }
    if (const std::optional<std::string> name = LocalHostName()) {
        // Every address gives a line, in the resolver's order, duplicates too.
        std::vector<std::string> lines;
        for (const Ipv4Address& address : HostAddresses(*name)) {
            lines.push_back(AddressText(address));
        }
        AddLines(self->AddressList, lines);
    }
    ReleaseSockets();
}
