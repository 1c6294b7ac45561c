// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window's text.
#include "help_text.h"

namespace {

// Kept as written, typing slips, double and trailing spaces included.
constexpr const char* kLines[] = {
    "Перевод имени хоста в ip адрес и наоборот.",
    "В поле хост вводим доменое имя сайта или ",
    "сетевое  имя компьютера в локальной сети.",
    "Локальное имя вашего компьютера localhost,",
    "ip 127.0.0.1. Для определения адресов и имен",
    "Ваш компьютер должен быть подключен к",
    "сети, локальной или интернет, соответственно.",
    "Без подключения вы можете просмотреть ",
    "только свой ip адрес введя сетевое имя ",
    "вашего компьютера.",
    "В поле ip adres вводим ip, для получения",
    "соответствующего имени.",
    "Добавлена функция определения  IP адресов ",
    "ПК, на котром запущена программа.",
    "Кнопка \"My IP\". В том числе и внешний IP ",
    "адрес интернет соединения . ",
    "Двойной щелщек мышки по строке в",
    "списке копирует IP в буфер обмена.",
};

}  // namespace

std::string HelpText() {
    std::string text;
    for (const char* line : kLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
