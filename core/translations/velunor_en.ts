<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Assessment</name>
    <message>
        <source>Romberg quotient, firm surface (eyes closed / eyes open)</source>
        <translation>Romberg quotient, firm surface (eyes closed / eyes open)</translation>
    </message>
    <message>
        <source>Foam over firm surface, eyes open</source>
        <translation>Foam over firm surface, eyes open</translation>
    </message>
    <message>
        <source>Romberg quotient on foam (eyes closed / eyes open)</source>
        <translation>Romberg quotient on foam (eyes closed / eyes open)</translation>
    </message>
    <message>
        <source>real improvement</source>
        <translation>real improvement</translation>
    </message>
    <message>
        <source>real worsening</source>
        <translation>real worsening</translation>
    </message>
    <message>
        <source>within the test's variation</source>
        <translation>within the test's variation</translation>
    </message>
    <message>
        <source>Reference: %1 adults without disability aged %2 to %3, 60-second trials on a laboratory force plate (Santos &amp; Duarte 2016, PeerJ 4:e2648, BMClab public data set, CC BY 4.0). It does not hold below %2 or above %3 years, for other trial lengths or on other platforms, and few of its subjects are 40 to 59 years old.</source>
        <translation>Reference: %1 adults without disability aged %2 to %3, 60-second trials on a laboratory force plate (Santos &amp; Duarte 2016, PeerJ 4:e2648, BMClab public data set, CC BY 4.0). It does not hold below %2 or above %3 years, for other trial lengths or on other platforms, and few of its subjects are 40 to 59 years old.</translation>
    </message>
    <message>
        <source>Eyes open, firm surface</source>
        <translation>Eyes open, firm surface</translation>
    </message>
    <message>
        <source>Eyes closed, firm surface</source>
        <translation>Eyes closed, firm surface</translation>
    </message>
    <message>
        <source>Eyes open, foam surface</source>
        <translation>Eyes open, foam surface</translation>
    </message>
    <message>
        <source>Eyes closed, foam surface</source>
        <translation>Eyes closed, foam surface</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Problems with the configuration : </source>
        <translation>Problems with the configuration : </translation>
    </message>
    <message>
        <source>File missing - </source>
        <translation>File missing - </translation>
    </message>
    <message>
        <source>Set language resource fail !</source>
        <translation>Set language resource fail !</translation>
    </message>
    <message>
        <source>The platform driver library %1 cannot be loaded: %2</source>
        <translation>The platform driver library %1 cannot be loaded: %2</translation>
    </message>
    <message>
        <source>The platform driver library %1 lacks the function %2.</source>
        <translation>The platform driver library %1 lacks the function %2.</translation>
    </message>
    <message>
        <source>file missing </source>
        <translation>file missing </translation>
    </message>
    <message>
        <source>Put the patient on the plateform and click on "Save" to save the initial position.</source>
        <translation>Put the patient on the plateform and click on "Save" to save the initial position.</translation>
    </message>
    <message>
        <source>Initial Position is not correct</source>
        <translation>Initial Position is not correct</translation>
    </message>
    <message>
        <source>The report project file %1 does not exist.</source>
        <translation>The report project file %1 does not exist.</translation>
    </message>
    <message>
        <source>The report project file %1 cannot be read: %2</source>
        <translation>The report project file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>The report project file %1 is not valid (line %2, column %3): %4</source>
        <translation>The report project file %1 is not valid (line %2, column %3): %4</translation>
    </message>
    <message>
        <source>unexpected element &lt;%1&gt; inside &lt;%2&gt;</source>
        <translation>unexpected element &lt;%1&gt; inside &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unknown attribute "%1" on &lt;%2&gt;</source>
        <translation>unknown attribute "%1" on &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the attribute "%1" is missing on &lt;%2&gt;</source>
        <translation>the attribute "%1" is missing on &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the attribute "%1" of &lt;%2&gt; has the invalid value "%3"</source>
        <translation>the attribute "%1" of &lt;%2&gt; has the invalid value "%3"</translation>
    </message>
    <message>
        <source>the name "%1" is used twice in &lt;%2&gt;</source>
        <translation>the name "%1" is used twice in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the page "%1" holds more than one list</source>
        <translation>the page "%1" holds more than one list</translation>
    </message>
    <message>
        <source>the document is no report project (root element &lt;%1&gt;)</source>
        <translation>the document is no report project (root element &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>No report project is open.</source>
        <translation>No report project is open.</translation>
    </message>
    <message>
        <source>The report "%1" does not exist in the report project %2.</source>
        <translation>The report "%1" does not exist in the report project %2.</translation>
    </message>
    <message>
        <source>The page "%1" does not exist in the report "%2".</source>
        <translation>The page "%1" does not exist in the report "%2".</translation>
    </message>
    <message>
        <source>The item "%1" does not exist on the page "%2" of the report "%3".</source>
        <translation>The item "%1" does not exist on the page "%2" of the report "%3".</translation>
    </message>
    <message>
        <source>The item "%1" on the page "%2" is no text item.</source>
        <translation>The item "%1" on the page "%2" is no text item.</translation>
    </message>
    <message>
        <source>The list "%1" reads the data connection "%2", which does not exist.</source>
        <translation>The list "%1" reads the data connection "%2", which does not exist.</translation>
    </message>
    <message>
        <source>The list "%1" shows the field "%2", which the data connection "%3" does not declare.</source>
        <translation>The list "%1" shows the field "%2", which the data connection "%3" does not declare.</translation>
    </message>
    <message>
        <source>The data connection "%1" delivers more values than the fields it declares.</source>
        <translation>The data connection "%1" delivers more values than the fields it declares.</translation>
    </message>
    <message>
        <source>The data connection "%1" never reports the end of its data.</source>
        <translation>The data connection "%1" never reports the end of its data.</translation>
    </message>
    <message>
        <source>The list "%1" on the page "%2" has no room for a single row.</source>
        <translation>The list "%1" on the page "%2" has no room for a single row.</translation>
    </message>
    <message>
        <source>The picture file %1 of the report item "%2" does not exist.</source>
        <translation>The picture file %1 of the report item "%2" does not exist.</translation>
    </message>
    <message>
        <source>The picture file %1 of the report item "%2" cannot be read.</source>
        <translation>The picture file %1 of the report item "%2" cannot be read.</translation>
    </message>
    <message>
        <source>The PDF file %1 cannot be written.</source>
        <translation>The PDF file %1 cannot be written.</translation>
    </message>
    <message>
        <source>The printer %1 cannot print the report.</source>
        <translation>The printer %1 cannot print the report.</translation>
    </message>
    <message>
        <source>The chart picture %1 cannot be written.</source>
        <translation>The chart picture %1 cannot be written.</translation>
    </message>
    <message>
        <source>BDE information : alias not found !</source>
        <translation>BDE information : alias not found !</translation>
    </message>
    <message>
        <source>The database alias %1 does not exist.</source>
        <translation>The database alias %1 does not exist.</translation>
    </message>
    <message>
        <source>The database alias %1 exists already.</source>
        <translation>The database alias %1 exists already.</translation>
    </message>
    <message>
        <source>The database alias %1 uses the driver "%2", which this program does not know.</source>
        <translation>The database alias %1 uses the driver "%2", which this program does not know.</translation>
    </message>
    <message>
        <source>The alias registry %1 cannot be written.</source>
        <translation>The alias registry %1 cannot be written.</translation>
    </message>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>The database file %1 does not exist.</translation>
    </message>
    <message>
        <source>The database file %1 exists already.</source>
        <translation>The database file %1 exists already.</translation>
    </message>
    <message>
        <source>The database folder %1 cannot be created.</source>
        <translation>The database folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>Cannot change the alias of a connected database.</source>
        <translation>Cannot change the alias of a connected database.</translation>
    </message>
    <message>
        <source>Database error: %1</source>
        <translation>Database error: %1</translation>
    </message>
    <message>
        <source>The database is not connected.</source>
        <translation>The database is not connected.</translation>
    </message>
    <message>
        <source>Table does not exist: %1</source>
        <translation>Table does not exist: %1</translation>
    </message>
    <message>
        <source>The table %1 has no field %2.</source>
        <translation>The table %1 has no field %2.</translation>
    </message>
    <message>
        <source>Index not found: %1</source>
        <translation>Index not found: %1</translation>
    </message>
    <message>
        <source>Key violation.</source>
        <translation>Key violation.</translation>
    </message>
    <message>
        <source>Field '%1' must have a value.</source>
        <translation>Field '%1' must have a value.</translation>
    </message>
    <message>
        <source>The value of field '%1' is longer than %2 characters.</source>
        <translation>The value of field '%1' is longer than %2 characters.</translation>
    </message>
    <message>
        <source>%1 is not a valid value for field '%2'.</source>
        <translation>%1 is not a valid value for field '%2'.</translation>
    </message>
    <message>
        <source>Field '%1' cannot be modified.</source>
        <translation>Field '%1' cannot be modified.</translation>
    </message>
    <message>
        <source>Field '%1' not found.</source>
        <translation>Field '%1' not found.</translation>
    </message>
    <message>
        <source>'%1' is not a valid integer value.</source>
        <translation>'%1' is not a valid integer value.</translation>
    </message>
    <message>
        <source>Dataset not in edit or insert mode.</source>
        <translation>Dataset not in edit or insert mode.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed dataset.</source>
        <translation>Cannot perform this operation on a closed dataset.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on an empty dataset.</source>
        <translation>Cannot perform this operation on an empty dataset.</translation>
    </message>
    <message>
        <source>Cannot modify a read-only dataset.</source>
        <translation>Cannot modify a read-only dataset.</translation>
    </message>
    <message>
        <source>Invalid filter expression: %1</source>
        <translation>Invalid filter expression: %1</translation>
    </message>
    <message>
        <source>Utilisateur ou mot de passe incorrect !</source>
        <translation>Utilisateur ou mot de passe incorrect !</translation>
    </message>
    <message>
        <source>Created %1</source>
        <translation>Created %1</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 cannot be written.</translation>
    </message>
    <message>
        <source>User %1 added.</source>
        <translation>User %1 added.</translation>
    </message>
    <message>
        <source>The user name is empty.</source>
        <translation>The user name is empty.</translation>
    </message>
    <message>
        <source>A password may hold only the letters A to Z and a to z and the digits: the login takes no other key.</source>
        <translation>A password may hold only the letters A to Z and a to z and the digits: the login takes no other key.</translation>
    </message>
    <message>
        <source>The level "%1" cannot be read: %2.</source>
        <translation>The level "%1" cannot be read: %2.</translation>
    </message>
    <message>
        <source>It is left out of the level list.</source>
        <translation>It is left out of the level list.</translation>
    </message>
    <message>
        <source>its parameters hold %1 fields instead of %2</source>
        <translation>its parameters hold %1 fields instead of %2</translation>
    </message>
    <message>
        <source>field %1 ("%2") is not a whole number</source>
        <translation>field %1 ("%2") is not a whole number</translation>
    </message>
    <message>
        <source>its ball numbers "%1" do not give each of the numbers 1 to %2 exactly once</source>
        <translation>its ball numbers "%1" do not give each of the numbers 1 to %2 exactly once</translation>
    </message>
    <message>
        <source>A game offers at most %1 levels; these levels are left out: %2</source>
        <translation>A game offers at most %1 levels; these levels are left out: %2</translation>
    </message>
    <message>
        <source>A game holds at most %1 levels. Delete a level before creating another one.</source>
        <translation>A game holds at most %1 levels. Delete a level before creating another one.</translation>
    </message>
    <message>
        <source>Plate disconnected or defective !</source>
        <translation>Plate disconnected or defective !</translation>
    </message>
    <message>
        <source>Erreur DLL Steplink code : </source>
        <translation>Erreur DLL Steplink code : </translation>
    </message>
    <message>
        <source>Do you want to delete the selected trial ?</source>
        <translation>Do you want to delete the selected trial ?</translation>
    </message>
    <message>
        <source>No dictionary files</source>
        <translation>No dictionary files</translation>
    </message>
    <message>
        <source>The level editor of the game %1 is not part of this installation.</source>
        <translation>The level editor of the game %1 is not part of this installation.</translation>
    </message>
    <message>
        <source>The game %1 is not part of this installation.</source>
        <translation>The game %1 is not part of this installation.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Unknown command "%1".</source>
        <translation>Unknown command "%1".</translation>
    </message>
    <message>
        <source>Unknown option "%1".</source>
        <translation>Unknown option "%1".</translation>
    </message>
    <message>
        <source>The option %1 does not belong to the command %2.</source>
        <translation>The option %1 does not belong to the command %2.</translation>
    </message>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>The option %1 is given twice.</source>
        <translation>The option %1 is given twice.</translation>
    </message>
    <message>
        <source>Wrong number of arguments for the command %1.</source>
        <translation>Wrong number of arguments for the command %1.</translation>
    </message>
    <message>
        <source>The installation folder is given twice.</source>
        <translation>The installation folder is given twice.</translation>
    </message>
    <message>
        <source>%1 holds no database. Create it first with: balvoro-admin init</source>
        <translation>%1 holds no database. Create it first with: balvoro-admin init</translation>
    </message>
    <message>
        <source>Kept %1 as it was.</source>
        <translation>Kept %1 as it was.</translation>
    </message>
    <message>
        <source>%1 exists already and is not overwritten.</source>
        <translation>%1 exists already and is not overwritten.</translation>
    </message>
    <message>
        <source>Demo installation laid out in %1: %2 patients, %3 levels, %4 trials.</source>
        <translation>Demo installation laid out in %1: %2 patients, %3 levels, %4 trials.</translation>
    </message>
    <message>
        <source>Demo therapist: user name %1, password %2</source>
        <translation>Demo therapist: user name %1, password %2</translation>
    </message>
    <message>
        <source>Demo therapist: user name %1 (an existing account: its password is unchanged)</source>
        <translation>Demo therapist: user name %1 (an existing account: its password is unchanged)</translation>
    </message>
    <message>
        <source>The database in %1 holds %2 patients already: a demo installation is laid out only where there are no patients. Nothing was changed.</source>
        <translation>The database in %1 holds %2 patients already: a demo installation is laid out only where there are no patients. Nothing was changed.</translation>
    </message>
    <message>
        <source>A user named %1 exists already.</source>
        <translation>A user named %1 exists already.</translation>
    </message>
    <message>
        <source>There is no user named %1.</source>
        <translation>There is no user named %1.</translation>
    </message>
    <message>
        <source>Password of %1 changed.</source>
        <translation>Password of %1 changed.</translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Password for %1: </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>Repeat the password: </translation>
    </message>
    <message>
        <source>The two passwords differ. Nothing was changed.</source>
        <translation>The two passwords differ. Nothing was changed.</translation>
    </message>
    <message>
        <source>No password was given on standard input.</source>
        <translation>No password was given on standard input.</translation>
    </message>
    <message>
        <source>Patient %1 %2 added with the key %3.</source>
        <translation>Patient %1 %2 added with the key %3.</translation>
    </message>
    <message>
        <source>The last name (--last-name) is required.</source>
        <translation>The last name (--last-name) is required.</translation>
    </message>
    <message>
        <source>The sex "%1" is neither M nor F.</source>
        <translation>The sex "%1" is neither M nor F.</translation>
    </message>
    <message>
        <source>The birth date "%1" is not a valid past date; write it as %2 or as 1950-12-31.</source>
        <translation>The birth date "%1" is not a valid past date; write it as %2 or as 1950-12-31.</translation>
    </message>
    <message>
        <source>Key;Last name;First name;Birth date;Sex;City</source>
        <translation>Key;Last name;First name;Birth date;Sex;City</translation>
    </message>
    <message>
        <source>Please fill all parameters !</source>
        <translation>Please fill all parameters !</translation>
    </message>
    <message>
        <source>This code is already used ! Please modify it.</source>
        <translation>This code is already used ! Please modify it.</translation>
    </message>
    <message>
        <source>Edition mode activate ... You must cancel or validate !</source>
        <translation>Edition mode activate ... You must cancel or validate !</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 ?</source>
        <translation>Do you really want to delete %1 ?</translation>
    </message>
    <message>
        <source>Please enter whole numbers only: "%1" is not one.</source>
        <translation>Please enter whole numbers only: "%1" is not one.</translation>
    </message>
    <message>
        <source>Please fill all ball numbers !</source>
        <translation>Please fill all ball numbers !</translation>
    </message>
    <message>
        <source>Do you want to play again ?</source>
        <translation>Do you want to play again ?</translation>
    </message>
    <message>
        <source>Game over ! Do you want to play again ?</source>
        <translation>Game over ! Do you want to play again ?</translation>
    </message>
    <message>
        <source>Please close the other Ardentis applications !</source>
        <translation>Please close the other Ardentis applications !</translation>
    </message>
    <message>
        <source>its parameters hold %1 fields instead of %2 or %3</source>
        <translation>its parameters hold %1 fields instead of %2 or %3</translation>
    </message>
    <message>
        <source>the attribute "%1" of %2 is %3; it must lie between %4 and %5 %6</source>
        <translation>the attribute "%1" of %2 is %3; it must lie between %4 and %5 %6</translation>
    </message>
    <message>
        <source>The level "%1" cannot be played: %2.</source>
        <translation>The level "%1" cannot be played: %2.</translation>
    </message>
    <message>
        <source>its labyrinth file name "%1" is not the name of a labyrinth file (.lab) in the configuration folder</source>
        <translation>its labyrinth file name "%1" is not the name of a labyrinth file (.lab) in the configuration folder</translation>
    </message>
    <message>
        <source>it has no labyrinth file</source>
        <translation>it has no labyrinth file</translation>
    </message>
    <message>
        <source>its labyrinth file %1 does not exist</source>
        <translation>its labyrinth file %1 does not exist</translation>
    </message>
    <message>
        <source>its labyrinth file %1 cannot be read: %2</source>
        <translation>its labyrinth file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>its labyrinth file %1 holds %2 lines instead of 14</source>
        <translation>its labyrinth file %1 holds %2 lines instead of 14</translation>
    </message>
    <message>
        <source>its labyrinth has no dot between the top row and the bottom row for the pac-man to start on</source>
        <translation>its labyrinth has no dot between the top row and the bottom row for the pac-man to start on</translation>
    </message>
    <message>
        <source>The labyrinth file %1 cannot be written: %2</source>
        <translation>The labyrinth file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>The labyrinth file %1 cannot be deleted: %2</source>
        <translation>The labyrinth file %1 cannot be deleted: %2</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: no ball of this size can be shown whole on the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: no ball of this size can be shown whole on the game's playfield. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this distance balls leave the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: at this distance balls leave the game's playfield. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this speed the character cannot reach every ball. Please enter a value from %3 to %4 (at most the ball size).</source>
        <translation>%1 %2 cannot be played: at this speed the character cannot reach every ball. Please enter a value from %3 to %4 (at most the ball size).</translation>
    </message>
    <message>
        <source>Please put at least one dot between the top row and the bottom row of the labyrinth: the pac-man starts on the first one.</source>
        <translation>Please put at least one dot between the top row and the bottom row of the labyrinth: the pac-man starts on the first one.</translation>
    </message>
    <message>
        <source>No PostgreSQL server is named: give its connection keywords, e.g. "host=db.clinic.lan dbname=velunor user=velunor" or "service=velunor".</source>
        <translation>No PostgreSQL server is named: give its connection keywords, e.g. "host=db.clinic.lan dbname=velunor user=velunor" or "service=velunor".</translation>
    </message>
    <message>
        <source>"%1" is no connection keyword: write keyword=value, without blanks around the equals sign.</source>
        <translation>"%1" is no connection keyword: write keyword=value, without blanks around the equals sign.</translation>
    </message>
    <message>
        <source>The database server cannot be reached: %1
Check the network and the server; the program connects again at the next action.</source>
        <translation>The database server cannot be reached: %1
Check the network and the server; the program connects again at the next action.</translation>
    </message>
    <message>
        <source>The sway samples of trial %1 cannot be read: %2.</source>
        <translation>The sway samples of trial %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>they are not in the format of sway samples</source>
        <translation>they are not in the format of sway samples</translation>
    </message>
    <message>
        <source>their format version %1 (flags %2) is not one this program reads</source>
        <translation>their format version %1 (flags %2) is not one this program reads</translation>
    </message>
    <message>
        <source>they end before sample %1 of %2</source>
        <translation>they end before sample %1 of %2</translation>
    </message>
    <message>
        <source>the time of sample %1 is not valid</source>
        <translation>the time of sample %1 is not valid</translation>
    </message>
    <message>
        <source>%1 bytes follow the last sample</source>
        <translation>%1 bytes follow the last sample</translation>
    </message>
    <message>
        <source>they hold %1 samples where the row counts %2</source>
        <translation>they hold %1 samples where the row counts %2</translation>
    </message>
    <message>
        <source>There is no patient with the key %1.</source>
        <translation>There is no patient with the key %1.</translation>
    </message>
    <message>
        <source>There is no trial with the key %1.</source>
        <translation>There is no trial with the key %1.</translation>
    </message>
    <message>
        <source>The trial %1 has no sway samples.</source>
        <translation>The trial %1 has no sway samples.</translation>
    </message>
    <message>
        <source>The database %1 holds tables of the program already (%2). Nothing was changed.</source>
        <translation>The database %1 holds tables of the program already (%2). Nothing was changed.</translation>
    </message>
    <message>
        <source>Created the program's tables in the database %1; this workstation uses it.</source>
        <translation>Created the program's tables in the database %1; this workstation uses it.</translation>
    </message>
    <message>
        <source>The database %1 holds the program's tables already: this workstation uses them.</source>
        <translation>The database %1 holds the program's tables already: this workstation uses them.</translation>
    </message>
    <message>
        <source>The key "%1" is not a whole number.</source>
        <translation>The key "%1" is not a whole number.</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>sample %1 is not a position: its X or Y is not a finite number</source>
        <translation>sample %1 is not a position: its X or Y is not a finite number</translation>
    </message>
    <message>
        <source>The connection keyword "%1" is refused: a database alias never keeps a password, which belongs in the PostgreSQL password file (~/.pgpass) or service file.</source>
        <translation>The connection keyword "%1" is refused: a database alias never keeps a password, which belongs in the PostgreSQL password file (~/.pgpass) or service file.</translation>
    </message>
    <message>
        <source>The value of the connection keyword "%1" is refused: a service name holds only letters, digits, "_", "-" and ".".</source>
        <translation>The value of the connection keyword "%1" is refused: a service name holds only letters, digits, "_", "-" and ".".</translation>
    </message>
    <message>
        <source>The folder %1, which keeps the program from running twice, is not private to this account: it must belong to the account and be closed to others (mode 0700). The program ends.</source>
        <translation>The folder %1, which keeps the program from running twice, is not private to this account: it must belong to the account and be closed to others (mode 0700). The program ends.</translation>
    </message>
    <message>
        <source>The lock file %1, which keeps the program from running twice, cannot be created. The program ends.</source>
        <translation>The lock file %1, which keeps the program from running twice, cannot be created. The program ends.</translation>
    </message>
    <message>
        <source>%1

The trial is kept on this computer and will be stored when the database server can be reached again.</source>
        <translation>%1

The trial is kept on this computer and will be stored when the database server can be reached again.</translation>
    </message>
    <message>
        <source>%1

The trial could not be kept on this computer either: %2</source>
        <translation>%1

The trial could not be kept on this computer either: %2</translation>
    </message>
    <message>
        <source>Trials waiting for the database server: %1</source>
        <translation>Trials waiting for the database server: %1</translation>
    </message>
    <message>
        <source>The file of waiting trials %1 cannot be used: %2</source>
        <translation>The file of waiting trials %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>Queued at;Patient;Date;Time;Game;Level;Score;Samples</source>
        <translation>Queued at;Patient;Date;Time;Game;Level;Score;Samples</translation>
    </message>
    <message>
        <source>Trials stored: %1; still waiting: %2.</source>
        <translation>Trials stored: %1; still waiting: %2.</translation>
    </message>
    <message>
        <source>Unknown queue action "%1": give none to list the waiting trials, or send.</source>
        <translation>Unknown queue action "%1": give none to list the waiting trials, or send.</translation>
    </message>
    <message>
        <source>its %1 %2 is not between %3 and %4</source>
        <translation>its %1 %2 is not between %3 and %4</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>ball size</source>
        <translation>ball size</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>delay before the next target in seconds</source>
        <translation>delay before the next target in seconds</translation>
    </message>
    <message>
        <source>trial length in seconds</source>
        <translation>trial length in seconds</translation>
    </message>
    <message>
        <source>trial length in minutes</source>
        <translation>trial length in minutes</translation>
    </message>
    <message>
        <source>number of bricks</source>
        <translation>number of bricks</translation>
    </message>
    <message>
        <source>number of balls</source>
        <translation>number of balls</translation>
    </message>
    <message>
        <source>ball speed</source>
        <translation>ball speed</translation>
    </message>
    <message>
        <source>bat width</source>
        <translation>bat width</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>slope</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the targets of a level would not all show within a day. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: the targets of a level would not all show within a day. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the trial would end at once or not within a day. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: the trial would end at once or not within a day. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at speed 0 the pac-man never moves, and beyond %4 its steps follow one another without a pause. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: at speed 0 the pac-man never moves, and beyond %4 its steps follow one another without a pause. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: a level needs a brick to hit, and the playfield has places for %4. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: a level needs a brick to hit, and the playfield has places for %4. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the playfield shows at most %4 spare balls. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: the playfield shows at most %4 spare balls. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at speed 0 the ball never moves, and beyond %4 it jumps past the bat. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: at speed 0 the ball never moves, and beyond %4 it jumps past the bat. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: the bat must be there and leave the ball room to pass beside it on the game's playfield. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: the bat must be there and leave the ball room to pass beside it on the game's playfield. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 %2 cannot be played: at this slope and ball speed the ball only moves sideways and never comes down to the bat. Please enter a value from %3 to %4.</source>
        <translation>%1 %2 cannot be played: at this slope and ball speed the ball only moves sideways and never comes down to the bat. Please enter a value from %3 to %4.</translation>
    </message>
    <message>
        <source>The assessment %1 is no longer in the database: it was deleted, perhaps on another workstation. Nothing was stored.</source>
        <translation>The assessment %1 is no longer in the database: it was deleted, perhaps on another workstation. Nothing was stored.</translation>
    </message>
    <message>
        <source>The samples of trial %1 of the assessment %2 cannot be read: %3.</source>
        <translation>The samples of trial %1 of the assessment %2 cannot be read: %3.</translation>
    </message>
    <message>
        <source>The options --age and --condition go together: give both or neither.</source>
        <translation>The options --age and --condition go together: give both or neither.</translation>
    </message>
    <message>
        <source>The age "%1" is not a number of years.</source>
        <translation>The age "%1" is not a number of years.</translation>
    </message>
    <message>
        <source>Unknown condition "%1": eo-firm, ec-firm, eo-foam or ec-foam.</source>
        <translation>Unknown condition "%1": eo-firm, ec-firm, eo-foam or ec-foam.</translation>
    </message>
    <message>
        <source>The reference covers the ages %1 to %2: no z-scores or percentiles for %3 years.</source>
        <translation>The reference covers the ages %1 to %2: no z-scores or percentiles for %3 years.</translation>
    </message>
    <message>
        <source>%1, line %2: %3. The file is not a sway recording; nothing is written for it.</source>
        <translation>%1, line %2: %3. The file is not a sway recording; nothing is written for it.</translation>
    </message>
    <message>
        <source>%1 cannot be read; nothing is written for it.</source>
        <translation>%1 cannot be read; nothing is written for it.</translation>
    </message>
    <message>
        <source>the first line is not the header t_s,x_cm,y_cm</source>
        <translation>the first line is not the header t_s,x_cm,y_cm</translation>
    </message>
    <message>
        <source>the line is not a sample: three numbers separated by commas, the time in seconds and the two positions in centimetres</source>
        <translation>the line is not a sample: three numbers separated by commas, the time in seconds and the two positions in centimetres</translation>
    </message>
    <message>
        <source>a blank line lies between samples</source>
        <translation>a blank line lies between samples</translation>
    </message>
    <message>
        <source>the time is negative or longer than a day</source>
        <translation>the time is negative or longer than a day</translation>
    </message>
    <message>
        <source>the time is not at least a millisecond after the previous sample's</source>
        <translation>the time is not at least a millisecond after the previous sample's</translation>
    </message>
    <message>
        <source>a position lies more than 10 m from the origin</source>
        <translation>a position lies more than 10 m from the origin</translation>
    </message>
    <message>
        <source>the file ends before its second sample</source>
        <translation>the file ends before its second sample</translation>
    </message>
    <message>
        <source>the file holds more than %1 samples</source>
        <translation>the file holds more than %1 samples</translation>
    </message>
    <message>
        <source>The platform is not ready: the assessment cannot record.</source>
        <translation>The platform is not ready: the assessment cannot record.</translation>
    </message>
    <message>
        <source>%1

The trial is kept in the assessment window and will be stored with the next trial or at the end of the test.</source>
        <translation>%1

The trial is kept in the assessment window and will be stored with the next trial or at the end of the test.</translation>
    </message>
    <message>
        <source>%1 trials of this assessment could not be stored and will be lost. Close anyway ?</source>
        <translation>%1 trials of this assessment could not be stored and will be lost. Close anyway ?</translation>
    </message>
    <message>
        <source>Do you want to delete the selected assessment and its trials ?</source>
        <translation>Do you want to delete the selected assessment and its trials ?</translation>
    </message>
    <message>
        <source>The connection keyword "%1" is refused: a database alias keeps only host, port, dbname, user, service, sslmode and sslrootcert.</source>
        <translation>The connection keyword "%1" is refused: a database alias keeps only host, port, dbname, user, service, sslmode and sslrootcert.</translation>
    </message>
    <message>
        <source>The database lacks tables or columns of this version of the program, and this login may not add them. The database's owner must first run: balvoro-admin init --server "CONNINFO" (see the README, section on the server).
%1</source>
        <translation>The database lacks tables or columns of this version of the program, and this login may not add them. The database's owner must first run: balvoro-admin init --server "CONNINFO" (see the README, section on the server).
%1</translation>
    </message>
    <message>
        <source>"%1" is no value of the connection keyword "%2": it is one of disable, allow, prefer, require, verify-ca, verify-full.</source>
        <translation>"%1" is no value of the connection keyword "%2": it is one of disable, allow, prefer, require, verify-ca, verify-full.</translation>
    </message>
    <message>
        <source>The value of the connection keyword "%1" is refused: the path of the certificate authority file holds no blank, quote, backslash or semicolon.</source>
        <translation>The value of the connection keyword "%1" is refused: the path of the certificate authority file holds no blank, quote, backslash or semicolon.</translation>
    </message>
    <message>
        <source>The certificate authority file %1 named by the database alias is missing or cannot be read: the database server cannot be verified.</source>
        <translation>The certificate authority file %1 named by the database alias is missing or cannot be read: the database server cannot be verified.</translation>
    </message>
    <message>
        <source>The database server %1 presents a certificate made out to another name: the connection is refused. Name the server in the alias as its certificate does.
%2</source>
        <translation>The database server %1 presents a certificate made out to another name: the connection is refused. Name the server in the alias as its certificate does.
%2</translation>
    </message>
    <message>
        <source>The certificate of the database server %1 is not signed by the certificate authority of the alias: the connection is refused.
%2</source>
        <translation>The certificate of the database server %1 is not signed by the certificate authority of the alias: the connection is refused.
%2</translation>
    </message>
    <message>
        <source>The role %1 does not exist on the server: the database administrator creates it first (CREATE ROLE %1 LOGIN). Nothing was changed.</source>
        <translation>The role %1 does not exist on the server: the database administrator creates it first (CREATE ROLE %1 LOGIN). Nothing was changed.</translation>
    </message>
    <message>
        <source>The role %1 is the database's owner or a superuser: workstations log in as a role that may only read and write the program's tables. Nothing was changed.</source>
        <translation>The role %1 is the database's owner or a superuser: workstations log in as a role that may only read and write the program's tables. Nothing was changed.</translation>
    </message>
    <message>
        <source>The database server %1 offers no encrypted connection, which the database alias requires: the connection is refused.
%2</source>
        <translation>The database server %1 offers no encrypted connection, which the database alias requires: the connection is refused.
%2</translation>
    </message>
    <message>
        <source>The password is empty: give the user a password of letters and digits.</source>
        <translation>The password is empty: give the user a password of letters and digits.</translation>
    </message>
    <message>
        <source>The password could not be hashed: the computer is short of memory.</source>
        <translation>The password could not be hashed: the computer is short of memory.</translation>
    </message>
    <message>
        <source>Unknown export "%1": trials, samples or patient.</source>
        <translation>Unknown export "%1": trials, samples or patient.</translation>
    </message>
    <message>
        <source>%1 is not empty: the patient's data is written only into a new or empty folder.</source>
        <translation>%1 is not empty: the patient's data is written only into a new or empty folder.</translation>
    </message>
    <message>
        <source>Everything the Velunor database held about the patient with the key %1 on %2.

patient.csv            the patient's record
trials.csv             the %3 trials, one row each: date, time, game, level, score and the sway outcomes
trial-rows.csv         the same trials as the database keeps them (binary fields in base64)
samples/trial-N.csv    the centre-of-gravity samples of trial N: time in seconds, X and Y
assessments.csv        the %4 balance assessments
assessment-trials.csv  the trials of the assessments (their samples are in samples/assessment-trial-N.csv)
access-log.csv         who looked at, changed or exported the patient's data, and when

The files are CSV in UTF-8, with comma separators; dates are year-month-day.
</source>
        <translation>Everything the Velunor database held about the patient with the key %1 on %2.

patient.csv            the patient's record
trials.csv             the %3 trials, one row each: date, time, game, level, score and the sway outcomes
trial-rows.csv         the same trials as the database keeps them (binary fields in base64)
samples/trial-N.csv    the centre-of-gravity samples of trial N: time in seconds, X and Y
assessments.csv        the %4 balance assessments
assessment-trials.csv  the trials of the assessments (their samples are in samples/assessment-trial-N.csv)
access-log.csv         who looked at, changed or exported the patient's data, and when

The files are CSV in UTF-8, with comma separators; dates are year-month-day.
</translation>
    </message>
    <message>
        <source>The data of %1 (%2 trials, %3 assessments) is in %4</source>
        <translation>The data of %1 (%2 trials, %3 assessments) is in %4</translation>
    </message>
    <message>
        <source>%1 is deleted, with %2 trials and %3 assessments.</source>
        <translation>%1 is deleted, with %2 trials and %3 assessments.</translation>
    </message>
    <message>
        <source>This deletes %1 and all their trials and assessments for good. Type the patient's name (%1) to confirm: </source>
        <translation>This deletes %1 and all their trials and assessments for good. Type the patient's name (%1) to confirm: </translation>
    </message>
    <message>
        <source>The name typed is not the patient's. Nothing was deleted.</source>
        <translation>The name typed is not the patient's. Nothing was deleted.</translation>
    </message>
    <message>
        <source>Unknown thing to delete "%1": only a patient can be deleted.</source>
        <translation>Unknown thing to delete "%1": only a patient can be deleted.</translation>
    </message>
    <message>
        <source>"%1" is not a date: give it as YYYY-MM-DD.</source>
        <translation>"%1" is not a date: give it as YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>date;time;user;action;patient;detail;workstation</source>
        <translation>date;time;user;action;patient;detail;workstation</translation>
    </message>
    <message>
        <source>Too many wrong passwords for this user: the next attempt is taken in %1 seconds.</source>
        <translation>Too many wrong passwords for this user: the next attempt is taken in %1 seconds.</translation>
    </message>
    <message>
        <source>Next attempt in %1 s.</source>
        <translation>Next attempt in %1 s.</translation>
    </message>
    <message>
        <source>The user %1 is disabled and may not log in. Ask the administrator of the program.</source>
        <translation>The user %1 is disabled and may not log in. Ask the administrator of the program.</translation>
    </message>
    <message>
        <source>User %1 removed.</source>
        <translation>User %1 removed.</translation>
    </message>
    <message>
        <source>User %1 disabled: the login refuses it.</source>
        <translation>User %1 disabled: the login refuses it.</translation>
    </message>
    <message>
        <source>%1 is the last user: without a user nobody can log in. Nothing was changed.</source>
        <translation>%1 is the last user: without a user nobody can log in. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1 is the last user who may log in. Nothing was changed.</source>
        <translation>%1 is the last user who may log in. Nothing was changed.</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
    <message>
        <source>Usage: balvoro-admin [--dir DIR] COMMAND [ARGUMENTS]
Commands:
  init [DIR]       create the DATA folder with its empty tables, Config/Balvoro.ini and Steplink.ini
  demo [DIR]       lay out a demo installation: demo therapist, patients, trials, levels
  init|demo [DIR] --server "host=HOST port=PORT dbname=NAME user=USER" (or "service=NAME")
                   the same with the tables on a PostgreSQL server that several workstations
                   share (created by the first, used by the others); the password comes from
                   ~/.pgpass or the service file; sslmode=verify-full sslrootcert=CA-FILE
                   require TLS to the server the certificate names
  init [DIR] --server CONNINFO --workstation-role ROLE
                   as the database's owner: create or upgrade the tables and grant ROLE reading
                   and writing them only; this workstation's alias logs in as ROLE
  add-user NAME    add a user; the password is read without echo, or from standard input
  passwd NAME      give a user a new password, read the same way (never empty)
  remove-user NAME remove a user (not the last one)
  disable-user NAME
                   keep a user from logging in (not the last one who may)
  add-patient --last-name NAME [--first-name NAME] [--birth-date MM/DD/YYYY] [--sex M|F]
              [--foot-size SIZE] [--address TEXT] [--postal-code CODE] [--city CITY] [--note TEXT]
  list-patients    list the patients
  list-users       list the user names, each marked when disabled
  export trials PATIENT_KEY [FILE] [--bom]
                   the patient's trials as CSV, one row a trial with its sway outcomes
  export samples TRIAL_KEY [FILE] [--bom]
                   a trial's sway samples as CSV: time, X and Y
                   (to standard output without FILE; an existing FILE is replaced)
                   in plain UTF-8; with --bom behind a UTF-8 byte-order mark, for a spreadsheet
  export patient PATIENT_KEY DIR
                   everything the database holds about the patient, as CSV files with a README,
                   into the new or empty folder DIR
  delete patient PATIENT_KEY [--yes]
                   delete the patient with all their trials and assessments, once their name is
                   typed to confirm (--yes: without asking, for scripts)
  log [--since YYYY-MM-DD]
                   the access log: logins, changes to patients, deletions and exports
  queue [send]     list the trials kept on this workstation while the database server could
                   not be reached, or send them to it now
  analyse [--age YEARS --condition eo-firm|ec-firm|eo-foam|ec-foam] FILE...
                   the sway outcomes of recordings made elsewhere (a header line t_s,x_cm,y_cm,
                   then the time in seconds and the position in centimetres, at any rate) as
                   CSV to standard output, one row a file; given the age and the condition of
                   the standing test, also the z-score and percentile of the mean velocity and
                   the ellipse area among healthy adults of that age
  check            name the files of patient data that others may read (exit 1 when there are)
DIR is the installation folder: --dir or the environment variable BALVORO_DIR when they name one,
else the folder of balvoro-admin when it holds an installation, else /var/lib/velunor when this
account may write it, else the folder velunor in the user's data folder (~/.local/share).</source>
        <translation>Usage: balvoro-admin [--dir DIR] COMMAND [ARGUMENTS]
Commands:
  init [DIR]       create the DATA folder with its empty tables, Config/Balvoro.ini and Steplink.ini
  demo [DIR]       lay out a demo installation: demo therapist, patients, trials, levels
  init|demo [DIR] --server "host=HOST port=PORT dbname=NAME user=USER" (or "service=NAME")
                   the same with the tables on a PostgreSQL server that several workstations
                   share (created by the first, used by the others); the password comes from
                   ~/.pgpass or the service file; sslmode=verify-full sslrootcert=CA-FILE
                   require TLS to the server the certificate names
  init [DIR] --server CONNINFO --workstation-role ROLE
                   as the database's owner: create or upgrade the tables and grant ROLE reading
                   and writing them only; this workstation's alias logs in as ROLE
  add-user NAME    add a user; the password is read without echo, or from standard input
  passwd NAME      give a user a new password, read the same way (never empty)
  remove-user NAME remove a user (not the last one)
  disable-user NAME
                   keep a user from logging in (not the last one who may)
  add-patient --last-name NAME [--first-name NAME] [--birth-date MM/DD/YYYY] [--sex M|F]
              [--foot-size SIZE] [--address TEXT] [--postal-code CODE] [--city CITY] [--note TEXT]
  list-patients    list the patients
  list-users       list the user names, each marked when disabled
  export trials PATIENT_KEY [FILE] [--bom]
                   the patient's trials as CSV, one row a trial with its sway outcomes
  export samples TRIAL_KEY [FILE] [--bom]
                   a trial's sway samples as CSV: time, X and Y
                   (to standard output without FILE; an existing FILE is replaced)
                   in plain UTF-8; with --bom behind a UTF-8 byte-order mark, for a spreadsheet
  export patient PATIENT_KEY DIR
                   everything the database holds about the patient, as CSV files with a README,
                   into the new or empty folder DIR
  delete patient PATIENT_KEY [--yes]
                   delete the patient with all their trials and assessments, once their name is
                   typed to confirm (--yes: without asking, for scripts)
  log [--since YYYY-MM-DD]
                   the access log: logins, changes to patients, deletions and exports
  queue [send]     list the trials kept on this workstation while the database server could
                   not be reached, or send them to it now
  analyse [--age YEARS --condition eo-firm|ec-firm|eo-foam|ec-foam] FILE...
                   the sway outcomes of recordings made elsewhere (a header line t_s,x_cm,y_cm,
                   then the time in seconds and the position in centimetres, at any rate) as
                   CSV to standard output, one row a file; given the age and the condition of
                   the standing test, also the z-score and percentile of the mean velocity and
                   the ellipse area among healthy adults of that age
  check            name the files of patient data that others may read (exit 1 when there are)
DIR is the installation folder: --dir or the environment variable BALVORO_DIR when they name one,
else the folder of balvoro-admin when it holds an installation, else /var/lib/velunor when this
account may write it, else the folder velunor in the user's data folder (~/.local/share).</translation>
    </message>
    <message>
        <source>Key;Name;State</source>
        <translation>Key;Name;State</translation>
    </message>
    <message>
        <source>Patient data readable by others than the installation's users: %1</source>
        <translation>Patient data readable by others than the installation's users: %1</translation>
    </message>
    <message>
        <source>%1: no file of patient data is open to others.</source>
        <translation>%1: no file of patient data is open to others.</translation>
    </message>
    <message>
        <source>No folder for the program's data can be made. Start the program with --dir DIR or set BALVORO_DIR to a folder it may write.</source>
        <translation>No folder for the program's data can be made. Start the program with --dir DIR or set BALVORO_DIR to a folder it may write.</translation>
    </message>
</context>
<context>
    <name>ReportPreviewWindow</name>
    <message>
        <source>Print...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReportSystem</name>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Generating page %p</source>
        <translation>Generating page %p</translation>
    </message>
    <message>
        <source>Printing page %p</source>
        <translation>Printing page %p</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>StandingResults</name>
    <message>
        <source>Balance assessment</source>
        <translation>Balance assessment</translation>
    </message>
    <message>
        <source>Not done</source>
        <translation>Not done</translation>
    </message>
    <message>
        <source>outside the range of 95 % of healthy adults</source>
        <translation>outside the range of 95 % of healthy adults</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Healthy adults
2.5 to 97.5 %</source>
        <translation>Healthy adults
2.5 to 97.5 %</translation>
    </message>
    <message>
        <source>Range, median and patient</source>
        <translation>Range, median and patient</translation>
    </message>
    <message>
        <source>Percentile</source>
        <translation>Percentile</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>This assessment</source>
        <translation>This assessment</translation>
    </message>
    <message>
        <source>First, %1</source>
        <translation>First, %1</translation>
    </message>
    <message>
        <source>Previous, %1</source>
        <translation>Previous, %1</translation>
    </message>
    <message>
        <source>The patient's first assessment: nothing to compare with yet.</source>
        <translation>The patient's first assessment: nothing to compare with yet.</translation>
    </message>
    <message>
        <source>Results against healthy adults of the same age</source>
        <translation>Results against healthy adults of the same age</translation>
    </message>
    <message>
        <source>Statokinesigrams, one scale for all four</source>
        <translation>Statokinesigrams, one scale for all four</translation>
    </message>
    <message>
        <source>Ratios</source>
        <translation>Ratios</translation>
    </message>
    <message>
        <source>Comparison with earlier assessments</source>
        <translation>Comparison with earlier assessments</translation>
    </message>
    <message>
        <source>%1, trial %2</source>
        <translation>%1, trial %2</translation>
    </message>
    <message>
        <source>95 % of healthy adults</source>
        <translation>95 % of healthy adults</translation>
    </message>
    <message>
        <source>median</source>
        <translation>median</translation>
    </message>
    <message>
        <source>patient</source>
        <translation>patient</translation>
    </message>
    <message>
        <source>%1 of %2 completed</source>
        <translation>%1 of %2 completed</translation>
    </message>
    <message>
        <source>lost balance after %1 s</source>
        <translation>lost balance after %1 s</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>No reference: no birth date</source>
        <translation>No reference: no birth date</translation>
    </message>
    <message>
        <source>No reference: age %1 outside %2 to %3 years</source>
        <translation>No reference: age %1 outside %2 to %3 years</translation>
    </message>
    <message>
        <source>No reference: no centimetre scale</source>
        <translation>No reference: no centimetre scale</translation>
    </message>
    <message>
        <source>No reference for this figure</source>
        <translation>No reference for this figure</translation>
    </message>
    <message>
        <source>%1 s trials</source>
        <translation>%1 s trials</translation>
    </message>
    <message>
        <source>%1 s trials at %2 Hz</source>
        <translation>%1 s trials at %2 Hz</translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation>%1 years</translation>
    </message>
    <message>
        <source>birth date unknown</source>
        <translation>birth date unknown</translation>
    </message>
    <message>
        <source>born %1 (%2)</source>
        <translation>born %1 (%2)</translation>
    </message>
    <message>
        <source>born %1</source>
        <translation>born %1</translation>
    </message>
    <message>
        <source>No ratio: each needs both of its conditions done.</source>
        <translation>No ratio: each needs both of its conditions done.</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Platform</translation>
    </message>
    <message>
        <source>Standing test, four conditions</source>
        <translation>Standing test, four conditions</translation>
    </message>
    <message>
        <source>Comparison with the first assessment</source>
        <translation>Comparison with the first assessment</translation>
    </message>
</context>
<context>
    <name>SwayCharts</name>
    <message>
        <source>Statokinesigram</source>
        <translation>Statokinesigram</translation>
    </message>
    <message>
        <source>Stabilogram ML (X)</source>
        <translation>Stabilogram ML (X)</translation>
    </message>
    <message>
        <source>Stabilogram AP (Y)</source>
        <translation>Stabilogram AP (Y)</translation>
    </message>
    <message>
        <source>ML (%1)</source>
        <translation>ML (%1)</translation>
    </message>
    <message>
        <source>AP (%1)</source>
        <translation>AP (%1)</translation>
    </message>
    <message>
        <source>Time (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Lengths in sensor units: no centimetre scale is known for this platform.</source>
        <translation>Lengths in sensor units: no centimetre scale is known for this platform.</translation>
    </message>
</context>
<context>
    <name>SwayOutcomes</name>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Path length</source>
        <translation>Path length</translation>
    </message>
    <message>
        <source>Mean velocity</source>
        <translation>Mean velocity</translation>
    </message>
    <message>
        <source>Mean distance</source>
        <translation>Mean distance</translation>
    </message>
    <message>
        <source>RMS distance ML</source>
        <translation>RMS distance ML</translation>
    </message>
    <message>
        <source>RMS distance AP</source>
        <translation>RMS distance AP</translation>
    </message>
    <message>
        <source>Range ML</source>
        <translation>Range ML</translation>
    </message>
    <message>
        <source>Range AP</source>
        <translation>Range AP</translation>
    </message>
    <message>
        <source>95 % ellipse area</source>
        <translation>95 % ellipse area</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>units</source>
        <translation>units</translation>
    </message>
    <message>
        <source>cm²</source>
        <translation>cm²</translation>
    </message>
    <message>
        <source>units²</source>
        <translation>units²</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>cm/s</translation>
    </message>
    <message>
        <source>units/s</source>
        <translation>units/s</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>SwayReport</name>
    <message>
        <source>Trial sway</source>
        <translation>Trial sway</translation>
    </message>
    <message>
        <source>Balance training report</source>
        <translation>Balance training report</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Trial date</source>
        <translation>Trial date</translation>
    </message>
    <message>
        <source>Trial time</source>
        <translation>Trial time</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Stabilograms</source>
        <translation>Stabilograms</translation>
    </message>
    <message>
        <source>Velunor balance training</source>
        <translation>Velunor balance training</translation>
    </message>
    <message>
        <source>Printed on %1 at %2</source>
        <translation>Printed on %1 at %2</translation>
    </message>
</context>
<context>
    <name>TAssessmentPage</name>
    <message>
        <source>%1 of %2 conditions</source>
        <translation>%1 of %2 conditions</translation>
    </message>
    <message>
        <source>(interrupted)</source>
        <translation>(interrupted)</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Assessments</translation>
    </message>
    <message>
        <source>&amp;New assessment</source>
        <translation>&amp;New assessment</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>Res&amp;ume</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>E&amp;xport to CSV...</source>
        <translation>E&amp;xport to CSV...</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Trial length</source>
        <translation>Trial length</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Patient %1 assessments.csv</source>
        <translation>Patient %1 assessments.csv</translation>
    </message>
</context>
<context>
    <name>TF_About</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Balance training on the platform</source>
        <translation>Balance training on the platform</translation>
    </message>
</context>
<context>
    <name>TF_Confirm</name>
    <message>
        <source> Confirmation...</source>
        <translation> Confirmation...</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TLevelEditor</name>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Choix du personnage</source>
        <translation>Choix du personnage</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
</context>
<context>
    <name>TSwayView</name>
    <message>
        <source>No sway recorded for this trial.</source>
        <translation>No sway recorded for this trial.</translation>
    </message>
</context>
<context>
    <name>TfmAssessment</name>
    <message>
        <source>Barefoot, feet in their place on the platform, arms relaxed at the sides.</source>
        <translation>Barefoot, feet in their place on the platform, arms relaxed at the sides.</translation>
    </message>
    <message>
        <source>Stand on the foam block laid on the platform.</source>
        <translation>Stand on the foam block laid on the platform.</translation>
    </message>
    <message>
        <source>Stand directly on the platform, without the foam block.</source>
        <translation>Stand directly on the platform, without the foam block.</translation>
    </message>
    <message>
        <source>Close your eyes and keep them closed until the end.</source>
        <translation>Close your eyes and keep them closed until the end.</translation>
    </message>
    <message>
        <source>Keep your eyes open and look at the mark ahead of you.</source>
        <translation>Keep your eyes open and look at the mark ahead of you.</translation>
    </message>
    <message>
        <source>Stand as still as you can.</source>
        <translation>Stand as still as you can.</translation>
    </message>
    <message>
        <source>Balance assessment</source>
        <translation>Balance assessment</translation>
    </message>
    <message>
        <source>Standing test: four conditions, eyes open and closed, on the platform and on foam</source>
        <translation>Standing test: four conditions, eyes open and closed, on the platform and on foam</translation>
    </message>
    <message>
        <source>60 s, as the reference trials</source>
        <translation>60 s, as the reference trials</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>&amp;Trial length:</source>
        <translation>&amp;Trial length:</translation>
    </message>
    <message>
        <source>&amp;Begin</source>
        <translation>&amp;Begin</translation>
    </message>
    <message>
        <source>Check &amp;position</source>
        <translation>Check &amp;position</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>S&amp;kip (not done)</source>
        <translation>S&amp;kip (not done)</translation>
    </message>
    <message>
        <source>&amp;Lost balance</source>
        <translation>&amp;Lost balance</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Repeat</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Save as P&amp;DF...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>The platform is read %1 times a second, as the reference was recorded.</source>
        <translation>The platform is read %1 times a second, as the reference was recorded.</translation>
    </message>
    <message>
        <source>The platform is read %1 times a second: its own rate is not known. The reference was recorded at 100 a second.</source>
        <translation>The platform is read %1 times a second: its own rate is not known. The reference was recorded at 100 a second.</translation>
    </message>
    <message>
        <source>Condition %1 of %2 - trial %3 of up to %4 - %5 s</source>
        <translation>Condition %1 of %2 - trial %3 of up to %4 - %5 s</translation>
    </message>
    <message>
        <source>Stand still: the trial begins in %1 s</source>
        <translation>Stand still: the trial begins in %1 s</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>%1 s left</translation>
    </message>
    <message>
        <source>trial %1</source>
        <translation>trial %1</translation>
    </message>
    <message>
        <source>Completed: %1 s</source>
        <translation>Completed: %1 s</translation>
    </message>
    <message>
        <source>Lost balance after %1 s</source>
        <translation>Lost balance after %1 s</translation>
    </message>
    <message>
        <source>Mean velocity: %1 %2</source>
        <translation>Mean velocity: %1 %2</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>cm/s</translation>
    </message>
    <message>
        <source>units/s</source>
        <translation>units/s</translation>
    </message>
    <message>
        <source>95 % ellipse area: %1 %2</source>
        <translation>95 % ellipse area: %1 %2</translation>
    </message>
    <message>
        <source>cm²</source>
        <translation>cm²</translation>
    </message>
    <message>
        <source>units²</source>
        <translation>units²</translation>
    </message>
    <message>
        <source>Assessment %1 %2.pdf</source>
        <translation>Assessment %1 %2.pdf</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TfmBalvoroMain</name>
    <message>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Visible data</source>
        <translation>Visible data</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message>
        <source>Date of Birth</source>
        <translation>Date of Birth</translation>
    </message>
    <message>
        <source>Foot Size</source>
        <translation>Foot Size</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>City Code</source>
        <translation>City Code</translation>
    </message>
    <message>
        <source>City</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>Ping Pong</source>
        <translation>Ping Pong</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>HoolaHoop</source>
        <translation>HoolaHoop</translation>
    </message>
    <message>
        <source>PacMan</source>
        <translation>PacMan</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>History of Performance</source>
        <translation>History of Performance</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Parameters</source>
        <translation>&amp;Parameters</translation>
    </message>
    <message>
        <source>&amp;Background Color</source>
        <translation>&amp;Background Color</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Surface Area</source>
        <translation>Surface Area</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Trial</translation>
    </message>
    <message>
        <source>Chart of</source>
        <translation>Chart of</translation>
    </message>
    <message>
        <source>Export &amp;trials to CSV...</source>
        <translation>Export &amp;trials to CSV...</translation>
    </message>
    <message>
        <source>Export trial &amp;samples to CSV...</source>
        <translation>Export trial &amp;samples to CSV...</translation>
    </message>
    <message>
        <source>Print s&amp;way</source>
        <translation>Print s&amp;way</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Patient %1 trials.csv</source>
        <translation>Patient %1 trials.csv</translation>
    </message>
    <message>
        <source>Trial %1 samples.csv</source>
        <translation>Trial %1 samples.csv</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>time of day</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Assessments</translation>
    </message>
    <message>
        <source>Export all of the patient's &amp;data...</source>
        <translation>Export all of the patient's &amp;data...</translation>
    </message>
    <message>
        <source>Delete the &amp;patient...</source>
        <translation>Delete the &amp;patient...</translation>
    </message>
    <message>
        <source>Export all of the patient's data</source>
        <translation>Export all of the patient's data</translation>
    </message>
    <message>
        <source>Patient %1 data</source>
        <translation>Patient %1 data</translation>
    </message>
    <message>
        <source>Folders (*)</source>
        <translation>Folders (*)</translation>
    </message>
</context>
<context>
    <name>TfmClock</name>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Exercise Name :</source>
        <translation>Exercise Name :</translation>
    </message>
</context>
<context>
    <name>TfmClockParam</name>
    <message>
        <source>Exercise Name :</source>
        <translation>Exercise Name :</translation>
    </message>
    <message>
        <source>Movement :</source>
        <translation>Movement :</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Differential</translation>
    </message>
    <message>
        <source>Absolute &amp; Trailing effect</source>
        <translation>Absolute &amp; Trailing effect</translation>
    </message>
    <message>
        <source>Differential &amp; Trailing effect</source>
        <translation>Differential &amp; Trailing effect</translation>
    </message>
    <message>
        <source>Type :</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>1/4 Circle to the front</source>
        <translation>1/4 Circle to the front</translation>
    </message>
    <message>
        <source>1/4 Circle to the posterior</source>
        <translation>1/4 Circle to the posterior</translation>
    </message>
    <message>
        <source>1/4 Circle to the left</source>
        <translation>1/4 Circle to the left</translation>
    </message>
    <message>
        <source>1/4 Circle to the right</source>
        <translation>1/4 Circle to the right</translation>
    </message>
    <message>
        <source>Ball Number :</source>
        <translation>Ball Number :</translation>
    </message>
    <message>
        <source>Distance :</source>
        <translation>Distance :</translation>
    </message>
    <message>
        <source>Ball Size :</source>
        <translation>Ball Size :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Speed :</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grid :</translation>
    </message>
    <message>
        <source>Center :</source>
        <translation>Center :</translation>
    </message>
    <message>
        <source>Random Numbers :</source>
        <translation>Random Numbers :</translation>
    </message>
    <message>
        <source>Ball Color :</source>
        <translation>Ball Color :</translation>
    </message>
    <message>
        <source>Color of Target :</source>
        <translation>Color of Target :</translation>
    </message>
    <message>
        <source>Color of Number :</source>
        <translation>Color of Number :</translation>
    </message>
    <message>
        <source>Diagonales :</source>
        <translation>Diagonales :</translation>
    </message>
    <message>
        <source>Cibles :</source>
        <translation>Cibles :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Visibilité :</source>
        <translation>Visibilité :</translation>
    </message>
    <message>
        <source>Chenille :</source>
        <translation>Chenille :</translation>
    </message>
    <message>
        <source>Taille Personnage :</source>
        <translation>Taille Personnage :</translation>
    </message>
    <message>
        <source>Personnage :</source>
        <translation>Personnage :</translation>
    </message>
    <message>
        <source>Parameters of Clock</source>
        <translation>Parameters of Clock</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TfmColor</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfmErasePatient</name>
    <message>
        <source>Delete the patient</source>
        <translation>Delete the patient</translation>
    </message>
    <message>
        <source>This deletes %1 with %2 trials and %3 assessments for good. Nothing can bring them back.
Type the patient's name to confirm:</source>
        <translation>This deletes %1 with %2 trials and %3 assessments for good. Nothing can bring them back.
Type the patient's name to confirm:</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfmFirstStart</name>
    <message>
        <source>First start</source>
        <translation>First start</translation>
    </message>
    <message>
        <source>This installation has no user yet. Please choose the user name and the password of its first therapist.</source>
        <translation>This installation has no user yet. Please choose the user name and the password of its first therapist.</translation>
    </message>
    <message>
        <source>Lay out the demo patients and levels</source>
        <translation>Lay out the demo patients and levels</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Password again</source>
        <translation>Password again</translation>
    </message>
    <message>
        <source>Please enter a user name.</source>
        <translation>Please enter a user name.</translation>
    </message>
    <message>
        <source>The two passwords differ. Please type the same password twice.</source>
        <translation>The two passwords differ. Please type the same password twice.</translation>
    </message>
</context>
<context>
    <name>TfmGame</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Exercise Level :</translation>
    </message>
    <message>
        <source>Score :</source>
        <translation>Score :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>TfmHoolaHoop</name>
    <message>
        <source>HoolaHoop</source>
        <translation>HoolaHoop</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>TfmHoolaHoopParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Exercise Level :</translation>
    </message>
    <message>
        <source>Acquisition Time (s) :</source>
        <translation>Acquisition Time (s) :</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grid :</translation>
    </message>
    <message>
        <source>Surface Area Color : </source>
        <translation>Surface Area Color : </translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Parameters of HoolaHoop</source>
        <translation>Parameters of HoolaHoop</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TfmInitPos</name>
    <message>
        <source>Init position</source>
        <translation>Init position</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfmLanguage</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfmLoad</name>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>FIRST NAME</source>
        <translation>FIRST NAME</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>Droits d'accès</source>
        <translation>Droits d'accès</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfmPacMan</name>
    <message>
        <source>PacMan</source>
        <translation>PacMan</translation>
    </message>
</context>
<context>
    <name>TfmPacManParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Exercise Level :</translation>
    </message>
    <message>
        <source>Create your labyrinth :</source>
        <translation>Create your labyrinth :</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Dot</translation>
    </message>
    <message>
        <source>Pac-gum</source>
        <translation>Pac-gum</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>Clear &amp;All</translation>
    </message>
    <message>
        <source>Symmetry Vertical : </source>
        <translation>Symmetry Vertical : </translation>
    </message>
    <message>
        <source>Symmetry Horizontal : </source>
        <translation>Symmetry Horizontal : </translation>
    </message>
    <message>
        <source>Exercise parameters :</source>
        <translation>Exercise parameters :</translation>
    </message>
    <message>
        <source>Acq. Time (min) :</source>
        <translation>Acq. Time (min) :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Speed :</translation>
    </message>
    <message>
        <source>Position de Départ :</source>
        <translation>Position de Départ :</translation>
    </message>
    <message>
        <source>Haut - Gauche</source>
        <translation>Haut - Gauche</translation>
    </message>
    <message>
        <source>Haut - Droit</source>
        <translation>Haut - Droit</translation>
    </message>
    <message>
        <source>Bas - Gauche</source>
        <translation>Bas - Gauche</translation>
    </message>
    <message>
        <source>Bas - Droit</source>
        <translation>Bas - Droit</translation>
    </message>
    <message>
        <source>Parameters of PacMan</source>
        <translation>Parameters of PacMan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TfmPingPong</name>
    <message>
        <source>Ping Pong</source>
        <translation>Ping Pong</translation>
    </message>
</context>
<context>
    <name>TfmPingPongParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Exercise Level :</translation>
    </message>
    <message>
        <source>Number of Bricks :</source>
        <translation>Number of Bricks :</translation>
    </message>
    <message>
        <source>Number of Balls :</source>
        <translation>Number of Balls :</translation>
    </message>
    <message>
        <source>Ball Speed :</source>
        <translation>Ball Speed :</translation>
    </message>
    <message>
        <source>Bat Width :</source>
        <translation>Bat Width :</translation>
    </message>
    <message>
        <source>Slope of the Ball (°) :</source>
        <translation>Slope of the Ball (°) :</translation>
    </message>
    <message>
        <source>Starting Position :</source>
        <translation>Starting Position :</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Brick Color :</source>
        <translation>Brick Color :</translation>
    </message>
    <message>
        <source>Orientation du Jeu :</source>
        <translation>Orientation du Jeu :</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Briques à droite</source>
        <translation>Briques à droite</translation>
    </message>
    <message>
        <source>Briques à gauche</source>
        <translation>Briques à gauche</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Taille Balles :</source>
        <translation>Taille Balles :</translation>
    </message>
    <message>
        <source>Couleur Balles :</source>
        <translation>Couleur Balles :</translation>
    </message>
    <message>
        <source>Parameters of Ping Pong</source>
        <translation>Parameters of Ping Pong</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TfmTarget</name>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>TfmTargetParam</name>
    <message>
        <source>Exercise Level :</source>
        <translation>Exercise Level :</translation>
    </message>
    <message>
        <source>Movement :</source>
        <translation>Movement :</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Differential</translation>
    </message>
    <message>
        <source>Absolute &amp; Trailing effect</source>
        <translation>Absolute &amp; Trailing effect</translation>
    </message>
    <message>
        <source>Differential &amp; Trailing effect</source>
        <translation>Differential &amp; Trailing effect</translation>
    </message>
    <message>
        <source>Grid :</source>
        <translation>Grid :</translation>
    </message>
    <message>
        <source>Center :</source>
        <translation>Center :</translation>
    </message>
    <message>
        <source>Speed :</source>
        <translation>Speed :</translation>
    </message>
    <message>
        <source>Ball Time (s) :</source>
        <translation>Ball Time (s) :</translation>
    </message>
    <message>
        <source>Ball Size :</source>
        <translation>Ball Size :</translation>
    </message>
    <message>
        <source>Color of Target :</source>
        <translation>Color of Target :</translation>
    </message>
    <message>
        <source>Color of Number :</source>
        <translation>Color of Number :</translation>
    </message>
    <message>
        <source>Diagonales :</source>
        <translation>Diagonales :</translation>
    </message>
    <message>
        <source>Cibles :</source>
        <translation>Cibles :</translation>
    </message>
    <message>
        <source>Son :</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Chenille :</source>
        <translation>Chenille :</translation>
    </message>
    <message>
        <source>Taille Personnage :</source>
        <translation>Taille Personnage :</translation>
    </message>
    <message>
        <source>Personnage :</source>
        <translation>Personnage :</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>Clear &amp;All</translation>
    </message>
    <message>
        <source>Clear &amp;Last</source>
        <translation>Clear &amp;Last</translation>
    </message>
    <message>
        <source>Parameters of Target</source>
        <translation>Parameters of Target</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
</context>
</TS>
